#pragma once

#include "pascal/PascalTokenizer.h"

#include <vector>

// The block words of Pascal source, paired: begin, case, try and asm with
// their end; record, class, object and interface types with theirs; repeat
// with until. What is no block opener is told apart as the compiler does:
// `class;` and `class of` declare no body, `of object` is no type, and the
// case of a variant record ends with the record.
class PascalBlocks {
public:
    PascalBlocks(const char *data, const std::vector<PascalToken> &tokens);

    // The index of the token that closes or opens the token's block, or -1
    // when it is no block word or its partner is missing.
    int partner(int index) const { return m_partner[size_t(index)]; }
    // Whether the token opens a block (matched or not).
    bool opens(int index) const { return m_role[size_t(index)] & Opens; }
    // Whether the token opens a type with members (record, class, object,
    // interface).
    bool opensType(int index) const { return m_role[size_t(index)] & OpensType; }

private:
    enum Role : unsigned char { None = 0, Opens = 1, OpensType = 2 };
    std::vector<int> m_partner;
    std::vector<unsigned char> m_role;
};
