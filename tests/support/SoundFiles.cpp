#include "SoundFiles.h"

#include <vorbis/vorbisenc.h>

#include <string_view>

namespace {

constexpr int kBytesPerSample = 2;
constexpr int kWavFormatSize = 16;
constexpr int kPcmFormat = 1;
constexpr float kVorbisQuality = 0.5f;

void AppendText(SoundBytes &bytes, std::string_view text) {
  bytes.insert(bytes.end(), text.begin(), text.end());
}

void AppendLittleEndian(SoundBytes &bytes, uint32_t value, int size) {
  for (int i = 0; i < size; ++i)
    bytes.push_back((unsigned char)(value >> (8 * i)));
}

void AppendFormatChunk(SoundBytes &bytes, int rate) {
  AppendText(bytes, "fmt ");
  AppendLittleEndian(bytes, kWavFormatSize, 4);
  AppendLittleEndian(bytes, kPcmFormat, 2);
  AppendLittleEndian(bytes, 1, 2);
  AppendLittleEndian(bytes, rate, 4);
  AppendLittleEndian(bytes, rate * kBytesPerSample, 4);
  AppendLittleEndian(bytes, kBytesPerSample, 2);
  AppendLittleEndian(bytes, 8 * kBytesPerSample, 2);
}

void AppendPage(SoundBytes &bytes, const ogg_page &page) {
  bytes.insert(bytes.end(), page.header, page.header + page.header_len);
  bytes.insert(bytes.end(), page.body, page.body + page.body_len);
}

// One mono Vorbis stream in one Ogg stream, written page by page.
class VorbisEncoder {
public:
  explicit VorbisEncoder(int rate) {
    vorbis_info_init(&info_);
    vorbis_encode_init_vbr(&info_, 1, rate, kVorbisQuality);
    vorbis_comment_init(&comment_);
    vorbis_analysis_init(&dsp_, &info_);
    vorbis_block_init(&dsp_, &block_);
    ogg_stream_init(&stream_, 1);
  }
  ~VorbisEncoder() {
    ogg_stream_clear(&stream_);
    vorbis_block_clear(&block_);
    vorbis_dsp_clear(&dsp_);
    vorbis_comment_clear(&comment_);
    vorbis_info_clear(&info_);
  }
  VorbisEncoder(const VorbisEncoder &) = delete;
  VorbisEncoder &operator=(const VorbisEncoder &) = delete;

  // The three headers stand on pages of their own before the sound.
  void WriteHeaders(SoundBytes &bytes) {
    ogg_packet headers[3];
    vorbis_analysis_headerout(&dsp_, &comment_, &headers[0], &headers[1],
                              &headers[2]);
    for (ogg_packet &header : headers)
      ogg_stream_packetin(&stream_, &header);
    Flush(bytes);
  }

  void WriteSamples(SoundBytes &bytes, const Samples &samples) {
    int count = int(samples.size());
    float **channels = vorbis_analysis_buffer(&dsp_, count);
    for (int i = 0; i < count; ++i)
      channels[0][i] = samples[i] / 32768.0f;
    vorbis_analysis_wrote(&dsp_, count);
    vorbis_analysis_wrote(&dsp_, 0);
    EncodeBlocks(bytes);
    Flush(bytes);
  }

private:
  void EncodeBlocks(SoundBytes &bytes) {
    ogg_packet packet;
    ogg_page page;
    while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
      vorbis_analysis(&block_, nullptr);
      vorbis_bitrate_addblock(&block_);
      while (vorbis_bitrate_flushpacket(&dsp_, &packet)) {
        ogg_stream_packetin(&stream_, &packet);
        while (ogg_stream_pageout(&stream_, &page))
          AppendPage(bytes, page);
      }
    }
  }

  void Flush(SoundBytes &bytes) {
    ogg_page page;
    while (ogg_stream_flush(&stream_, &page))
      AppendPage(bytes, page);
  }

  vorbis_info info_;
  vorbis_comment comment_;
  vorbis_dsp_state dsp_;
  vorbis_block block_;
  ogg_stream_state stream_;
};

} // namespace

Samples SquareWave(int count, int amplitude, int period) {
  Samples samples(count);
  for (int i = 0; i < count; ++i)
    samples[i] = int16_t(i % period < period / 2 ? amplitude : -amplitude);
  return samples;
}

SoundBytes WavFile(const Samples &samples, int rate) {
  uint32_t dataSize = uint32_t(samples.size()) * kBytesPerSample;
  SoundBytes bytes;
  AppendText(bytes, "RIFF");
  AppendLittleEndian(bytes, 4 + 8 + kWavFormatSize + 8 + dataSize, 4);
  AppendText(bytes, "WAVE");
  AppendFormatChunk(bytes, rate);
  AppendText(bytes, "data");
  AppendLittleEndian(bytes, dataSize, 4);
  for (int16_t sample : samples)
    AppendLittleEndian(bytes, uint16_t(sample), kBytesPerSample);
  return bytes;
}

SoundBytes OggFile(const Samples &samples, int rate) {
  SoundBytes bytes;
  VorbisEncoder encoder(rate);
  encoder.WriteHeaders(bytes);
  encoder.WriteSamples(bytes, samples);
  return bytes;
}
