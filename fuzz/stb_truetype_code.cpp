// The rasteriser's code built into the font target itself, so that the sanitizers and
// the fuzzer's coverage see its reads of the font (the system library is built without
// them). The target's definitions take the place of the library's.
#define STB_RECT_PACK_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_rect_pack.h>
#include <stb_truetype.h>
