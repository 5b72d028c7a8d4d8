#pragma once

/// Puts plain screens for a level into the interface, in place of the shipped ones: the in-game menu, the bubble and
/// label canvases and the summary. For tests of their rules, which should not depend on their looks. Call it before
/// the game boots.
void UseBareLevelScreens();
