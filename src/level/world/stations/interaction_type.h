#pragma once

/// What an operative did at a station. Visits of one kind in a row earn a bonus.
enum class InteractionType { Default, Service, Cleaning, Checkout, NoNo };
