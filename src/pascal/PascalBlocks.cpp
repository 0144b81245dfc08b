/*
 * Pairs block words in one pass over the tokens, with a stack of the blocks still open. An opener
 * pushes its token index and gets its role at once, so it counts as an opener even if its end
 * never comes. A closer pops the top entry, and both tokens then hold each other's index in
 * m_partner. The block on top decides how the next word is read, so tokens must be taken in source
 * order.
 */
#include "pascal/PascalBlocks.h"

namespace {
enum class Block { Statement, Repeat, Asm, Type, Record };

struct Open {
    int index;
    Block block;
};

// After class, object or interface at a type's start: whether a body
// follows. `= class;` and `= class(TParent);` declare none, `= class of`
// is a class reference.
bool typeHasBody(const char *data, const std::vector<PascalToken> &tokens, int index)
{
    const int n = int(tokens.size());
    int i = index + 1;
    if (i < n && pascalTokenIs(data, tokens[size_t(i)], '(')) {
        int depth = 0;
        for (; i < n; ++i) {
            if (pascalTokenIs(data, tokens[size_t(i)], '('))
                ++depth;
            else if (pascalTokenIs(data, tokens[size_t(i)], ')') && --depth == 0)
                break;
        }
        // Steps past the parenthesis that closes the parent list, so the test below sees what
        // follows it: for `class(TParent);` that is the semicolon.
        ++i;
    }
    // Source that stops right after the heading counts as having a body still to come.
    if (i >= n)
        return true;
    return !pascalTokenIs(data, tokens[size_t(i)], ';') && !pascalTokenIs(data, tokens[size_t(i)], "of");
}

// Whether the word before starts a type declaration: `= class`, `= packed object`.
bool startsType(const char *data, const std::vector<PascalToken> &tokens, int index)
{
    if (index == 0)
        return false;
    const PascalToken &prev = tokens[size_t(index - 1)];
    if (pascalTokenIs(data, prev, '='))
        return true;
    return pascalTokenIs(data, prev, "packed") && index >= 2 && pascalTokenIs(data, tokens[size_t(index - 2)], '=');
}
} // namespace

PascalBlocks::PascalBlocks(const char *data, const std::vector<PascalToken> &tokens)
    : m_partner(tokens.size(), -1), m_role(tokens.size(), None)
{
    std::vector<Open> stack;
    auto open = [&](int i, Block block) {
        stack.push_back(Open{i, block});
        m_role[size_t(i)] = (block == Block::Type || block == Block::Record) ? (Opens | OpensType) : Opens;
    };
    // Needs a non-empty stack, which both callers check first.
    auto close = [&](int i) {
        m_partner[size_t(i)] = stack.back().index;
        m_partner[size_t(stack.back().index)] = i;
        stack.pop_back();
    };

    const int n = int(tokens.size());
    for (int i = 0; i < n; ++i) {
        const PascalToken &t = tokens[size_t(i)];
        // The shortest block words (end, try, asm) have 3 letters and the longest, dispinterface,
        // has 13; other lengths need no comparing.
        if (t.kind != PascalToken::Kind::Word || t.length < 3 || t.length > 13)
            continue;
        const Block top = stack.empty() ? Block::Statement : stack.back().block;
        if (pascalTokenIs(data, t, "end")) {
            // Only until closes a repeat. An end met while a repeat is on top stays unpaired and
            // leaves the stack as it is.
            if (!stack.empty() && top != Block::Repeat)
                close(i);
            continue;
        }
        // An assembler block's words are no Pascal.
        if (!stack.empty() && top == Block::Asm)
            continue;
        if (pascalTokenIs(data, t, "begin") || pascalTokenIs(data, t, "try")) {
            open(i, Block::Statement);
        } else if (pascalTokenIs(data, t, "case")) {
            // In `record case Integer of ... end` the single end belongs to the record; pushing
            // the case as well would take that end from it.
            if (stack.empty() || top != Block::Record)
                open(i, Block::Statement);
        } else if (pascalTokenIs(data, t, "repeat")) {
            open(i, Block::Repeat);
        } else if (pascalTokenIs(data, t, "until")) {
            if (!stack.empty() && top == Block::Repeat)
                close(i);
        } else if (pascalTokenIs(data, t, "asm")) {
            open(i, Block::Asm);
        } else if (pascalTokenIs(data, t, "record")) {
            open(i, Block::Record);
        } else if (pascalTokenIs(data, t, "class") || pascalTokenIs(data, t, "object")
                   || pascalTokenIs(data, t, "interface") || pascalTokenIs(data, t, "dispinterface")) {
            if (startsType(data, tokens, i) && typeHasBody(data, tokens, i))
                open(i, Block::Type);
        }
    }
}
