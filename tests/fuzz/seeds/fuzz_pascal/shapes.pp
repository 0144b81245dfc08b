{
    Shapes: geometry helpers for the exercises.

    procedure NotARoutine; (* a comment in a comment names a procedure *)
}
unit Shapes;

{$mode objfpc}{$H+}
{$asmmode intel}

interface

uses
  SysUtils, Math;

type
  TShape = class;
  TShapeClass = class of TShape;
  TNotify = procedure(Sender: TObject) of object;
  TCompare = function(const A, B: TShape): Integer;

  { TShape }

  TShape = class(TObject)
  private
    FName: string;
    procedure SetName(const AValue: string);
  public
    constructor Create(const AName: string); virtual;
    destructor Destroy; override;
    function Area: Double; virtual; abstract;
    class function Kind: string;
    property Name: string read FName write SetName;
  end;

  TCircle = class(TShape)
    Radius: Double;
    function Area: Double; override;
  end;

  EShapeError = class(Exception);

  TVec = record
    X, Y: Double;
    case Polar: Boolean of
      True: (Angle, Length: Double);
      False: (Tag: Integer);
  end;

function Compare(const A, B: TShape): Integer;
operator + (const A, B: TVec): TVec;
procedure Describe(Shape: TShape; out Text: string);

implementation

const
  Banner = 'procedure Fake; begin end;'; // a string is no routine
  Escaped = 'it''s a function';

function SysCount: LongInt; cdecl; external 'c' name 'get_nprocs';
procedure Later(N: Integer); forward;

(* constructor TShape.Old; -- a comment in parentheses *)

constructor TShape.Create(const AName: string);
begin
  inherited Create;
  FName := AName;
end;

destructor TShape.Destroy;
begin
  inherited Destroy;
end;

procedure TShape.SetName(const AValue: string);
begin
  if FName = AValue then
    Exit;
  FName := AValue;
end;

class function TShape.Kind: string;
begin
  Result := 'shape';
end;

function TCircle.Area: Double;
begin
  Result := Pi * Sqr(Radius);
end;

function Compare(const A, B: TShape): Integer;
var
  Delta: Double;

  function Sign(Value: Double): Integer;
  begin
    if Value < 0 then
      Result := -1
    else if Value > 0 then
      Result := 1
    else
      Result := 0;
  end;

begin
  Delta := A.Area - B.Area;
  Result := Sign(Delta);
end;

operator + (const A, B: TVec): TVec;
begin
  Result.X := A.X + B.X;
  Result.Y := A.Y + B.Y;
end;

procedure Describe(Shape: TShape; out Text: string);
type
  TLocal = record
    Count: Integer;
  end;
var
  Notify: TNotify;

  procedure Add(const S: string);

    procedure Trim;
    begin
      Text := SysUtils.Trim(Text);
    end;

  begin
    Text := Text + S;
    Trim;
  end;

begin
  Notify := nil;
  Text := '';
  case Shape is TCircle of
    True: Add('circle');
  else
    Add('shape');
  end;
  try
    Add(Format('%.2f', [Shape.Area]));
  except
    on E: Exception do
      Add(E.Message);
  end;
end;

procedure Later(N: Integer);
var
  I: Integer;
begin
  I := 0;
  repeat
    Inc(I);
  until I >= N;
end;

function FastAdd(A, B: LongInt): LongInt; assembler; nostackframe;
asm
  lea eax, [rdi + rsi]
end;

end.
