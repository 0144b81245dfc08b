/*
 * Hands out the index of the first free slot plus one, growing the vector when all are taken; a
 * released slot is found again by the next search.
 */
#include "pages/UntitledNumbers.h"

#include <algorithm>

int UntitledNumbers::take()
{
    const auto free = std::find(m_taken.begin(), m_taken.end(), false);
    const auto index = size_t(free - m_taken.begin());
    if (index == m_taken.size())
        m_taken.push_back(true);
    else
        m_taken[index] = true;
    return int(index) + 1;
}

void UntitledNumbers::release(int number)
{
    if (number >= 1 && size_t(number) <= m_taken.size())
        m_taken[size_t(number) - 1] = false;
}
