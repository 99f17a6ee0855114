#pragma once

// EDID blocks shaped like those monitors send, made to order.

#include <cstdint>
#include <string>

namespace zk {

struct EdidBlock {
  std::string maker = "DEL";
  std::uint16_t productCode = 0xA0C4;
  std::uint32_t serialNumber = 0x4C4B3031;
  // The serial number and name descriptors; "" leaves each out.
  std::string serialText = "7MT0186B1PKL";
  std::string name = "DELL U2415";
  // The first descriptor's timing and image size; a pixel clock of 0 makes
  // it a dummy descriptor instead.
  int pixelClock10kHz = 15400;
  int timingWidthMm = 518;
  int timingHeightMm = 324;
  int basicWidthCm = 52;
  int basicHeightCm = 32;
  int extensions = 0;

  std::string bytes() const {
    unsigned char b[128] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
    const unsigned packed = ((maker[0] - 'A' + 1) << 10) | ((maker[1] - 'A' + 1) << 5) | (maker[2] - 'A' + 1);
    b[8] = static_cast<unsigned char>(packed >> 8);
    b[9] = static_cast<unsigned char>(packed);
    b[10] = static_cast<unsigned char>(productCode);
    b[11] = static_cast<unsigned char>(productCode >> 8);
    for (int i = 0; i < 4; ++i) b[12 + i] = static_cast<unsigned char>(serialNumber >> (8 * i));
    b[16] = 12;  // week
    b[17] = 24;  // 2014
    b[18] = 1;   // version 1.4
    b[19] = 4;
    b[20] = 0xA5;  // digital, 8 bits, DisplayPort
    b[21] = static_cast<unsigned char>(basicWidthCm);
    b[22] = static_cast<unsigned char>(basicHeightCm);
    b[23] = 0x78;  // gamma 2.2
    b[24] = 0x3A;
    for (int i = 38; i < 54; ++i) b[i] = 0x01;  // no standard timings
    // 1920 x 1200 at 60 Hz, reduced blanking.
    unsigned char* t = b + 54;
    t[0] = static_cast<unsigned char>(pixelClock10kHz);
    t[1] = static_cast<unsigned char>(pixelClock10kHz >> 8);
    if (pixelClock10kHz != 0) {
      t[2] = 0x80, t[3] = 0xA0, t[4] = 0x70;
      t[5] = 0xB0, t[6] = 0x23, t[7] = 0x40;
      t[8] = 0x30, t[9] = 0x20, t[10] = 0x36, t[11] = 0x00;
      t[12] = static_cast<unsigned char>(timingWidthMm);
      t[13] = static_cast<unsigned char>(timingHeightMm);
      t[14] = static_cast<unsigned char>(((timingWidthMm >> 4) & 0xF0) | ((timingHeightMm >> 8) & 0x0F));
      t[17] = 0x1A;
    } else {
      t[3] = 0x10;  // a dummy descriptor
    }
    int slot = 72;
    if (!serialText.empty()) text(b + slot, 0xFF, serialText), slot += 18;
    if (!name.empty()) text(b + slot, 0xFC, name), slot += 18;
    for (; slot < 126; slot += 18) b[slot + 3] = 0x10;
    b[126] = static_cast<unsigned char>(extensions);
    unsigned sum = 0;
    for (int i = 0; i < 127; ++i) sum += b[i];
    b[127] = static_cast<unsigned char>((256 - sum % 256) % 256);
    std::string block(reinterpret_cast<const char*>(b), sizeof b);
    // Each extension block as a monitor sends it: CTA, its own checksum.
    for (int e = 0; e < extensions; ++e) block += std::string(1, '\x02') + std::string(126, '\0') + '\xFE';
    return block;
  }

 private:
  // A display descriptor's text: ended by a line feed, padded with blanks.
  static void text(unsigned char* d, unsigned char tag, const std::string& value) {
    d[3] = tag;
    for (int i = 0; i < 13; ++i) {
      const std::size_t at = static_cast<std::size_t>(i);
      d[5 + i] = at < value.size() ? static_cast<unsigned char>(value[at]) : at == value.size() ? 0x0A : 0x20;
    }
  }
};

}  // namespace zk
