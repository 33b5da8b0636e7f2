/*
 * Wraps zlib for packing and checking byte buffers. Deflate packs at zlib's default level. Inflate
 * unpacks into a buffer of the size the caller states and names the problem when the stream does
 * not hold exactly that many bytes. Crc32 sums data of any length.
 */
#include <zlib.h>

#include <climits>

#include "platform/deflate.h"

std::vector<uint8_t> Deflate(std::span<const uint8_t> data) {
  // compressBound gives the largest possible packed size, so one call is enough; a failure returns
  // an empty vector.
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  std::vector<uint8_t> packed(size);
  if (compress2(packed.data(), &size, data.data(), static_cast<uLong>(data.size()), Z_DEFAULT_COMPRESSION) != Z_OK) {
    return {};
  }
  packed.resize(size);
  return packed;
}

// Returns "" on success, or else a message; out is zero-filled to expected unless a size is over
// UINT_MAX.
std::string Inflate(std::span<const uint8_t> packed, size_t expected, std::vector<uint8_t>& out) {
  if (packed.size() > UINT_MAX || expected > UINT_MAX) return "the packed frames are too large";
  out.assign(expected, 0);
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) return "out of memory";
  stream.next_in = const_cast<Bytef*>(packed.data());
  stream.avail_in = static_cast<uInt>(packed.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(expected);
  int status = inflate(&stream, Z_FINISH);
  // A stream that fills the buffer exactly ends only when zlib has seen its end marker.
  if (status == Z_BUF_ERROR && stream.avail_out == 0) {
    uint8_t extra = 0;
    stream.next_out = &extra;
    stream.avail_out = 1;
    status = inflate(&stream, Z_FINISH);
    // Z_DATA_ERROR + 100 marks a stream longer than stated: the extra byte was filled, or no end
    // came.
    if (status != Z_STREAM_END || stream.avail_out == 0) status = Z_DATA_ERROR + 100;
  }
  const size_t made = stream.total_out;
  const bool rest_unread = stream.avail_in != 0;
  inflateEnd(&stream);
  if (status == Z_DATA_ERROR + 100) return "the packed frames hold more than their stated size";
  if (status == Z_BUF_ERROR && made < expected) return "the packed frames end early";
  if (status != Z_STREAM_END) return "the packed frames are not a valid zlib stream";
  if (made != expected) return "the packed frames hold " + std::to_string(made) + " bytes, not the stated " + std::to_string(expected);
  if (rest_unread) return "data past the end of the packed frames";
  return "";
}

uint32_t Crc32(std::span<const uint8_t> data) {
  uLong crc = crc32(0L, Z_NULL, 0);
  size_t done = 0;
  while (done < data.size()) {
    // crc32 takes a uInt length, so larger data is summed in chunks of at most UINT_MAX bytes.
    const uInt chunk = static_cast<uInt>(std::min<size_t>(data.size() - done, UINT_MAX));
    crc = crc32(crc, data.data() + done, chunk);
    done += chunk;
  }
  return static_cast<uint32_t>(crc);
}
