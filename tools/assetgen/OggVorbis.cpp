// Ogg Vorbis through libvorbis's encoder. The stream serial number is
// fixed so that every run writes the same bytes.
#include "OggVorbis.h"

#include <algorithm>

#include <stdexcept>
#include <vorbis/vorbisenc.h>

namespace {

using Bytes = std::vector<unsigned char>;

constexpr int StreamSerial = 0x746F6C76;
// Samples handed to the analysis buffer per call.
constexpr int ChunkSamples = 4096;

// An Ogg page is a header and a body held in separate buffers, and both go into the file back to
// back.
void appendPage(Bytes &file, const ogg_page &page) {
  file.insert(file.end(), page.header, page.header + page.header_len);
  file.insert(file.end(), page.body, page.body + page.body_len);
}

class Encoder {
public:
  // Sets up one channel at variable bit rate. The analysis state, block and stream are initialised
  // in the reverse of the order the destructor clears them.
  Encoder(int sampleRate, float quality) {
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, sampleRate, quality) != 0)
      throw std::runtime_error("the Vorbis encoder refused its settings");
    vorbis_comment_init(&comment);
    vorbis_analysis_init(&state, &info);
    vorbis_block_init(&state, &block);
    ogg_stream_init(&stream, StreamSerial);
  }
  ~Encoder() {
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&state);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
  }
  // The libvorbis and libogg structs are cleared by the destructor, so a copy would clear the same
  // state twice.
  Encoder(const Encoder &) = delete;
  Encoder &operator=(const Encoder &) = delete;

  // Must run before any encode call. The three header packets are forced out with
  // ogg_stream_flush, which emits pages however full they are, so the headers sit on pages of
  // their own ahead of any audio page.
  void writeHeaders(Bytes &file) {
    ogg_packet identification, comments, codebooks;
    vorbis_analysis_headerout(&state, &comment, &identification, &comments,
                              &codebooks);
    ogg_stream_packetin(&stream, &identification);
    ogg_stream_packetin(&stream, &comments);
    ogg_stream_packetin(&stream, &codebooks);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0)
      appendPage(file, page);
  }

  // An empty chunk ends the stream.
  void encode(const float *samples, int count, Bytes &file) {
    // With count zero no buffer is requested, and vorbis_analysis_wrote with zero marks the end of
    // input so the remaining blocks can drain.
    if (count > 0) {
      float **input = vorbis_analysis_buffer(&state, count);
      // Only channel 0 is filled, matching the one channel given to vorbis_encode_init_vbr.
      std::copy(samples, samples + count, input[0]);
    }
    vorbis_analysis_wrote(&state, count);
    drainPackets(file);
  }

private:
  // Takes each block the analysis has ready, analyses it and passes it through the bitrate
  // manager, then moves each packet that comes out into the stream. ogg_stream_pageout returns
  // only full pages until the last packet carries the end-of-stream flag; then it also returns the
  // final partial page.
  void drainPackets(Bytes &file) {
    while (vorbis_analysis_blockout(&state, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&state, &packet) != 0) {
        ogg_stream_packetin(&stream, &packet);
        ogg_page page;
        while (ogg_stream_pageout(&stream, &page) != 0)
          appendPage(file, page);
      }
    }
  }

  vorbis_info info;
  vorbis_comment comment;
  vorbis_dsp_state state;
  vorbis_block block;
  ogg_stream_state stream;
};

} // namespace

// Builds the headers first, then feeds the buffer in chunks of at most ChunkSamples, then sends
// one empty chunk to end the stream. For 10000 samples the chunks are 4096, 4096 and 1808. An
// empty buffer skips the loop and yields only the header pages and the end of stream.
Bytes oggVorbisFile(const std::vector<float> &buffer, int sampleRate,
                    float quality) {
  Encoder encoder(sampleRate, quality);
  Bytes file;
  encoder.writeHeaders(file);
  for (size_t at = 0; at < buffer.size(); at += ChunkSamples) {
    const size_t count = std::min(buffer.size() - at, size_t(ChunkSamples));
    encoder.encode(buffer.data() + at, int(count), file);
  }
  encoder.encode(nullptr, 0, file);
  return file;
}
