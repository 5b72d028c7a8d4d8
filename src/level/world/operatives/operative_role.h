#pragma once

/// An operative's place among the level's operatives. Only the main one carries items.
enum class OperativeRole { Main, Helper1, Helper2, Helper3 };
