#pragma once

// How a page window is placed.
enum class PageKind { Borderless = 0, InTabSheet = 1, MdiChild = 2 };
