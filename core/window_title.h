/*
 * Holds the application's title as one constant shared by its includers.
 */
#pragma once

inline constexpr const char* applicationTitle = "Aethervane Plane Viewer";
