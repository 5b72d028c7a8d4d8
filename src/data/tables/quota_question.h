#pragma once

/// Tells the player that the tables' source has refused a read, and offers to try again or go to the main menu.
void AskToRetryTables();
