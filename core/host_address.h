#pragma once
// The local computer's IPv4 addresses, shown so that score pads know where to connect.
#include <string>

// Dotted decimal addresses of the interfaces that are up, loopback left out, joined by
// "; " in the order the system lists them; "" when none is found.
std::string LocalHost_AddressesText();
