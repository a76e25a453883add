#pragma once

namespace Utils::Extensions {

// Rounds to `decimals` places, a half going to the even neighbour, the way the game's money and rates
// were designed to round: the number is scaled by 10^decimals, rounded to a whole number and scaled
// back, so a decimal that the binary number only approximates rounds by the value it really holds
// (1.005 is stored a little below the tie and rounds to 1.00; 249.5 rounds to 250, 248.5 to 248).
// Values too large to have decimals (1e16 or more for a double, 1e8 for a float) come back as they are,
// as do NaN and infinities. `decimals` is held to 0..15 (double) or 0..6 (float), what each can show.
double RoundToEven(double value, int decimals = 0);
float RoundToEven(float value, int decimals = 0);

}  // namespace Utils::Extensions
