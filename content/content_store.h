// The content store: finds a compiled-in content container by its content number, checks its
// header and unpacks it into a fresh heap block that belongs to the caller.
// Depends on the device layer for resources, the heap and the one message box.
#pragma once

#include <cstddef>

#include "content/container_body.h"
#include "content/content_container.h"
#include "platform/win32.h"

// Unpacks content number n (an ArticleNumber, or kTocContentNumber for the table of contents).
// Yields the result block of decompressed length + 2 bytes with 0 at position decompressed
// length (and in the byte after it), or none. On failure the status code (ContentStatus) is
// stored in *status when status is given; on success *status is left alone. When length is
// given, a successful load stores the decompressed length there. n below 1 yields none and
// stores nothing. Release the block with ReleaseContent (HeapFree on the process heap).
BYTE* LoadContent(int n, int* status, size_t* length = nullptr);

// A whole container of `size` bytes as a resource holds it: kContentNoBytes for no bytes,
// kContentBadHeader when it is
// shorter than its first words or its body length claims more than it holds; then ReadContainer.
BYTE* ReadContainerResource(const BYTE* bytes, size_t size, int* status, size_t* length = nullptr);

// The checks and the unpacking of a container body (the bytes from container offset 6 on).
// The body must hold bodyLength readable bytes.
BYTE* ReadContainer(const BYTE* body, size_t body_length, int* status, size_t* length = nullptr);

// Decompresses compressedLength bytes into a new block of decompressedLength + 2 bytes.
// kContentEmpty for decompressed length 0, kContentNoBytes when the block cannot be allocated,
// kContentBufferError after the message
// "UnCompress() buffer error!" when the bytes do not give exactly decompressedLength bytes.
BYTE* UnCompress(const BYTE* compressed, size_t compressed_length, size_t decompressed_length,
                 int* status);

// Releases a block that LoadContent, ReadContainer or UnCompress yielded; none is allowed.
void ReleaseContent(BYTE* block);
