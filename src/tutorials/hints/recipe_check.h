#pragma once

/// Reports to the developers' log the recipes of the loaded level that compete for an item or make nothing, and the
/// stockers that nothing refills.
void CreateReceiptTree();
