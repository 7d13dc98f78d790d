// Compressed AVI movies (MPEG-4 video, MP3 sound) encoded through ffmpeg,
// for the story and title movies of the sample game folder.
#pragma once

#include <string>

#include "tools/lib/avi_writer.h"

namespace quel::tools {

// Writes the movie's RGB frames as MPEG-4 and its sound (if any) as MP3 in
// an AVI file; false when the file cannot be written or this machine's
// ffmpeg lacks either encoder. Width and height must be even.
bool WriteEncodedAvi(const std::string& path, const AviMovie& movie);

}  // namespace quel::tools
