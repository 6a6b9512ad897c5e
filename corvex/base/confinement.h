#pragma once

#include <functional>
#include <string>
#include <vector>

namespace corvex {

// Runs `start` so that a program that it starts can read only the system's own files and those in `folders`.
// This takes Landlock (Linux 5.13); on a kernel without it the program is not confined.
void StartConfined(const std::vector<std::string>& folders, const std::function<void()>& start);

}  // namespace corvex
