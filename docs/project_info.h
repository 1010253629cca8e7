// Where users reach the makers of Quelvo and Tramora: the Help menus open
// these, and the help documents print them.
#pragma once

inline constexpr const char* kHomePage = "https://quelvo-tramora.example.org";
inline constexpr const char* kMailAddress = "support@quelvo-tramora.example.org";
