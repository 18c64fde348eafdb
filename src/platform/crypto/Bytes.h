#pragma once
// Bytes and ByteView moved to platform/core/Bytes.h; this header stays only while files of
// the storage, device and state folders and the tools still include it by its old path.
#include "platform/core/Bytes.h"
