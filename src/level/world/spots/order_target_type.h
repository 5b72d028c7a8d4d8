#pragma once

/// The kind of a spot, by which level scripts and side objectives pick it.
enum class OrderTargetType { Default, Table, ChangingRoom, Boat, HotelRoom, Visit, Funeral, MeasureSpot };

/// How a customer pays after consuming.
enum class PaymentType {
    AtDesk,  ///< At the checkout register.
    Here,    ///< On the spot, when an operative comes.
    Auto,    ///< At once, by itself.
    None,
};
