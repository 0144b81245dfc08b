#pragma once

#include <vector>

// The numbers of untitled pages ("Untitled1", ...): each page holds one
// from its first title until it is named or closed, and a new page gets the
// lowest number no page holds.
class UntitledNumbers {
public:
    int take();
    // Gives a number back; one nobody holds is ignored.
    void release(int number);

private:
    std::vector<bool> m_taken; // index n - 1 for number n
};
