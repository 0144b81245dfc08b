#pragma once

// How a page window is placed.
enum class TEditorKind { ekBorderless = 0, ekInTabsheet = 1, ekMDIChild = 2 };
