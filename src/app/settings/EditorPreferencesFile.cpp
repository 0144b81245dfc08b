/*
 * Moves four editor preferences between an EditorPreferences object and the Editor section of an
 * ini file, as integers. Reading goes through the object's setters, and writing leaves out a
 * default value whose key the file lacks. The defaults stand in both functions and have to agree,
 * or a value left out on writing would come back as another one.
 */
#include "app/settings/EditorPreferencesFile.h"

#include "pages/EditorPreferences.h"
#include "editor/EditorIndenter.h"
#include "files/IniFile.h"

namespace {
const QString kEditor = QStringLiteral("Editor");
const QString kZoom = QStringLiteral("Zoom");
const QString kIndentWidth = QStringLiteral("IndentWidth");
const QString kIndentWithTabs = QStringLiteral("IndentWithTabs");
const QString kBanner = QStringLiteral("Banner");
} // namespace

void readEditorPreferences(const IniFile &ini, EditorPreferences &preferences)
{
    preferences.setZoom(ini.readInteger(kEditor, kZoom, 0));
    preferences.setIndentWidth(ini.readInteger(kEditor, kIndentWidth, EditorIndenter::kDefaultWidth));
    preferences.setIndentUsesTabs(ini.readInteger(kEditor, kIndentWithTabs, 0) != 0);
    // A missing key counts as 1, so the banner is on unless the file says 0; any other number also
    // means on.
    preferences.setBannerOnOpenedFiles(ini.readInteger(kEditor, kBanner, 1) != 0);
}

namespace {
// A default value needs no key: a file that never had one stays as it was.
void writeUnlessDefault(IniFile &ini, const QString &key, int value, int def)
{
    // The null string is the mark for a missing key. A key already there is rewritten even with
    // the default: if Zoom=3 is stored and the zoom goes back to 0, skipping the write would bring
    // the 3 back at the next read.
    const bool present = !ini.readString(kEditor, key, QString()).isNull();
    if (present || value != def)
        ini.writeInteger(kEditor, key, value);
}
} // namespace

void writeEditorPreferences(IniFile &ini, const EditorPreferences &preferences)
{
    writeUnlessDefault(ini, kZoom, preferences.zoom(), 0);
    writeUnlessDefault(ini, kIndentWidth, preferences.indentWidth(), EditorIndenter::kDefaultWidth);
    writeUnlessDefault(ini, kIndentWithTabs, preferences.indentUsesTabs() ? 1 : 0, 0);
    writeUnlessDefault(ini, kBanner, preferences.bannerOnOpenedFiles() ? 1 : 0, 1);
}
