// Score documents of every version the reader knows (current, 2.06, 1.14),
// read from the fuzzer's bytes as an opened .cvcx file, then laid out.

#include <cstddef>
#include <cstdint>

#include "fuzzinit.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    CvFuzz::init(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CvFuzz::loadAndLayOut(QByteArray::fromRawData(reinterpret_cast<const char*>(data), int(size)), "fuzz.cvcx");
    return 0;
}
