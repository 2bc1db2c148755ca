#pragma once
// The libcurl backend of ImageDownloader: one worker thread drives a curl
// multi handle; the main thread only queues requests and cancellations and
// takes finished results. The bytes are checked as they arrive (a wrong
// status, something that is no PNG or JPEG, an oversized picture or body stops
// the transfer at once) and decoded on the worker, so the frame never waits.
// Not built where libcurl does not exist (the browser).
#include <memory>

#include "engine/net/ImageDownloader.h"

namespace eng {

std::unique_ptr<ImageFetcher> MakeCurlImageFetcher();

}  // namespace eng
