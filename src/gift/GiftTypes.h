// The kinds and life stages shared by the gift box, the UFO and their manager.
#pragma once

/// Blue boxes open into a turret (by a tap or by themselves); red ones open the
/// high gift popup and never open by themselves.
enum class GiftLevel : int { Normal = 0, High = 1 };

/// A box from its drop to its opening: Invalid while it falls in.
enum class GiftState : int { Invalid = 0, Idle = 1, Open = 2, Close = 3 };

/// A UFO from its drop to its tap: Idle while it flies.
enum class GiftUFOState : int { Invalid = 0, Idle = 1, Open = 2, Close = 3 };
