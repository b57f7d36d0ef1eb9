#pragma once
// Every test process of this folder runs with BRIDGE_ROOT set to a fresh temporary folder
// (made by test_root_fixture.cpp before any test starts and removed at exit).
#include <string>

// The temporary program root, ending with "/".
const std::string& TestRoot();
// A fresh empty folder under the test root, ending with "/".
std::string TestFolder(const std::string& name);
// Writes bytes to a file directly (no temporary file), for setting up cases.
void WriteRaw(const std::string& path, const std::string& bytes);
