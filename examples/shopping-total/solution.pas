program ShoppingTotal;
{ The teacher's solution: Program > Make Expected Output... runs it on every
  tests/NAME.in and writes what it prints to tests/NAME.out. }
var
  n, i, price, total, largest: Integer;
begin
  ReadLn(n);
  total := 0;
  largest := 0;
  for i := 1 to n do
  begin
    ReadLn(price);
    total := total + price;
    if (i = 1) or (price > largest) then
      largest := price;
  end;
  WriteLn('Items: ', n);
  WriteLn('Total: ', total);
  WriteLn('Most expensive: ', largest);
end.
