#pragma once

class EditorPreferences;
class IniFile;

// The editor settings in the settings file, section Editor: Zoom (points
// added to the font size), IndentWidth (columns) and IndentWithTabs (0 or
// 1). A missing or unusable value reads as the default (normal size, two
// spaces); a value out of range is brought into it.
void readEditorPreferences(const IniFile &ini, EditorPreferences &preferences);
void writeEditorPreferences(IniFile &ini, const EditorPreferences &preferences);
