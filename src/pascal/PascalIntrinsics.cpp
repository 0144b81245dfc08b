/*
 * Turns a fixed table of names and call tips into one CompletionEntries list on the first call,
 * and returns a reference to that same list on later calls. The list is a function-local static,
 * so C++ builds it once even if several threads call at the same time, and the reference stays
 * valid until static objects are destroyed at exit.
 */
#include "pascal/PascalIntrinsics.h"

const CompletionEntries &pascalIntrinsics()
{
    // Parameters in [ ] may be left out; "Args" stands for any number of
    // values (Write) or variables (Read).
    static const CompletionEntries entries = [] {
        // Column 0 is the name to complete and column 1 the call tip. A tip spells the name out
        // again, so renaming a routine means changing both columns. The rows stand in alphabetical
        // order, case ignored, and nothing below sorts them.
        const char *const list[][2] = {
            {"Addr", "Addr(X): Pointer"},
            {"Assert", "Assert(Condition: Boolean [; Message: string])"},
            {"Assigned", "Assigned(P: Pointer, procedure or object): Boolean"},
            {"BitSizeOf", "BitSizeOf(X: variable or type): SizeInt"},
            {"Break", ""},
            {"Concat", "Concat(S1, S2 [, ... Sn]): string"},
            {"Continue", ""},
            {"Copy", "Copy(S: string or dynamic array; Index, Count: SizeInt): string or array"},
            {"Dec", "Dec(var X: ordinal or pointer [; N: ordinal])"},
            {"Default", "Default(T: type): T"},
            {"Delete", "Delete(var S: string or dynamic array; Index, Count: SizeInt)"},
            {"Dispose", "Dispose(var P: pointer [; Destructor])"},
            {"Exclude", "Exclude(var S: set; E: element)"},
            {"Exit", "Exit([Result])"},
            {"Fail", ""},
            {"Finalize", "Finalize(var X [; Count: SizeInt])"},
            {"GetTypeKind", "GetTypeKind(T: type): TTypeKind"},
            {"High", "High(X: ordinal type, array or string): ordinal"},
            {"Inc", "Inc(var X: ordinal or pointer [; N: ordinal])"},
            {"Include", "Include(var S: set; E: element)"},
            {"Initialize", "Initialize(var X [; Count: SizeInt])"},
            {"Insert", "Insert(const Source: string or array; var Dest: string or array; Index: SizeInt)"},
            {"IsManagedType", "IsManagedType(T: type): Boolean"},
            {"Length", "Length(S: string or array): SizeInt"},
            {"Low", "Low(X: ordinal type, array or string): ordinal"},
            {"New", "New(var P: pointer [; Constructor])"},
            {"Ofs", "Ofs(X): PtrInt"},
            {"Ord", "Ord(X: ordinal): integer"},
            {"Pack", "Pack(const A: array; Index: ordinal; out Z: packed array)"},
            {"Pred", "Pred(X: ordinal): ordinal"},
            {"Read", "Read([var F: file;] var Args)"},
            {"ReadLn", "ReadLn([var F: Text;] var Args)"},
            {"ReadStr", "ReadStr(const S: string; var Args)"},
            {"Seg", "Seg(X): PtrInt"},
            {"SetLength", "SetLength(var S: string or dynamic array; NewLength: SizeInt)"},
            {"SetString", "SetString(out S: string; Buf: PChar; Len: SizeInt)"},
            {"SizeOf", "SizeOf(X: variable or type): SizeInt"},
            {"Slice", "Slice(const A: array; Count: SizeInt): array"},
            {"Str", "Str(X[:Width[:Decimals]]; var S: string)"},
            {"Succ", "Succ(X: ordinal): ordinal"},
            {"TypeInfo", "TypeInfo(T: type): Pointer"},
            {"TypeOf", "TypeOf(T: object type): Pointer"},
            {"Unpack", "Unpack(const Z: packed array; out A: array; Index: ordinal)"},
            {"Val", "Val(const S: string; out V: number; out Code: integer)"},
            {"Write", "Write([var F: file;] Args)"},
            {"WriteLn", "WriteLn([var F: Text;] Args)"},
            {"WriteStr", "WriteStr(out S: string; Args)"},
        };
        CompletionEntries out;
        // The array's size comes from its rows, so a new row needs no other change. fromLatin1
        // turns each byte into one character, so the rows must stay within Latin-1; a UTF-8 letter
        // of two bytes would come out as two characters.
        for (const auto &e : list)
            out.append(CompletionEntry{QString::fromLatin1(e[0]), QString::fromLatin1(e[1])});
        return out;
    }();
    // Callers share this one const list; whoever wants to add entries of their own has to copy it
    // first.
    return entries;
}
