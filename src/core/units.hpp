#pragma once
// Angle constants and unit factors. The mesh builders and the simulation work
// in radians; the 3D draw call and the cameras take degrees. (raylib claims
// the name PI as a macro, hence the turns.)

inline constexpr float HALF_TURN = 3.1415927f; // pi radians
inline constexpr float FULL_TURN = 6.2831855f; // 2 pi radians
inline constexpr float DEGREES_TO_RADIANS = 0.017453292f;
inline constexpr float RADIANS_TO_DEGREES = 57.29578f;
