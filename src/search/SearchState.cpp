/*
 * Keeps one program-wide set of search settings, which starts empty with all options off, and
 * plays the information sound through a replaceable hook.
 */
#include "search/SearchState.h"

#include "platform/Beep.h"

#include <QApplication>

QString gSearchText;
QString gSearchTextHistory;
QString gReplaceText;
QString gReplaceTextHistory;
bool gSearchBackwards = false;
bool gSearchCaseSensitive = false;
bool gSearchWholeWords = false;
bool gSearchFromCaret = false;
bool gSearchSelectionOnly = false;
bool gSearchRegularExpression = false;

namespace {
// The hook is created on first use, so it can be set even while other files' globals are being
// initialised.
std::function<void()> &beepHook()
{
    static std::function<void()> hook;
    return hook;
}
} // namespace

// Puts back the starting values above; a setting added there needs its reset here.
void clearSearchState()
{
    gSearchText.clear();
    gSearchTextHistory.clear();
    gReplaceText.clear();
    gReplaceTextHistory.clear();
    gSearchBackwards = false;
    gSearchCaseSensitive = false;
    gSearchWholeWords = false;
    gSearchFromCaret = false;
    gSearchSelectionOnly = false;
    gSearchRegularExpression = false;
}

void informationBeep()
{
    if (beepHook())
        beepHook()();
    else
        messageBeep(BeepKind::Information);
}

// An empty function brings the platform beep back.
void setInformationBeepHook(std::function<void()> hook) { beepHook() = std::move(hook); }
