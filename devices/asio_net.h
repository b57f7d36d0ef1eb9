#pragma once
// The one place the devices library takes in Asio (standalone, header-only).
#ifndef ASIO_STANDALONE
#define ASIO_STANDALONE
#endif
#ifndef ASIO_NO_DEPRECATED
#define ASIO_NO_DEPRECATED
#endif
#include <asio.hpp>

inline constexpr int kSocket_BufferBytes = 262144;

// Send and receive buffers of 262144 bytes each; a refusal by the system is ignored.
inline void Socket_SetBuffers(asio::ip::tcp::socket& socket) {
  asio::error_code ignored;
  socket.set_option(asio::socket_base::send_buffer_size(kSocket_BufferBytes), ignored);
  socket.set_option(asio::socket_base::receive_buffer_size(kSocket_BufferBytes), ignored);
}
