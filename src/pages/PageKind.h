#pragma once

// How a page window is placed.
enum class PageKind { ekBorderless = 0, ekInTabsheet = 1, ekMDIChild = 2 };
