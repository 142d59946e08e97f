// Where the asset kit's log lines go. The diagnostics log plugs in a sink; without one lines are dropped.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kelvo::assets {

enum class AssetLogLevel { action, error };
using AssetLogDetails = std::vector<std::pair<std::string, std::string>>;
using AssetLogSink =
    std::function<void(AssetLogLevel level, const std::string& message, const AssetLogDetails& details)>;

// Process-wide; an empty function removes the sink.
void setAssetLogSink(AssetLogSink sink);
void assetLog(AssetLogLevel level, const std::string& message, const AssetLogDetails& details = {});

} // namespace kelvo::assets
