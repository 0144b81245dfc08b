#pragma once

class EditorPreferences;
class IniFile;

// The editor settings in the settings file, section Editor: Zoom (points
// added to the font size), IndentWidth (columns), IndentWithTabs (0 or 1)
// and Banner (0: files the learner opens keep their text as it is; 1, the
// default: they get the banner). A missing or unusable value reads as the default (normal size, two
// spaces); a value out of range is brought into it.
void readEditorPreferences(const IniFile &ini, EditorPreferences &preferences);
void writeEditorPreferences(IniFile &ini, const EditorPreferences &preferences);
