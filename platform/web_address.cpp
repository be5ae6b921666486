// Checking a web address before the desktop's handler gets it: web pages only.
#include "platform/web_address.h"

#include <cctype>

namespace {
constexpr std::size_t WEB_MAX_ADDRESS = 2048;

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// host[:port] followed by the end or a '/', '?' or '#'; the host has a dot or is "localhost".
bool hostAndPortAt(std::string_view text) {
    std::size_t i = 0;
    bool dot = false;
    while (i < text.size() && (std::isalnum(static_cast<unsigned char>(text[i])) ||
                               text[i] == '.' || text[i] == '-')) {
        dot = dot || text[i] == '.';
        ++i;
    }
    std::string_view host = text.substr(0, i);
    if (host.empty() || !std::isalnum(static_cast<unsigned char>(host.front()))) return false;
    if (!dot && host != "localhost") return false;
    if (i < text.size() && text[i] == ':') {
        std::size_t digits = ++i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
            ++i;
        if (i == digits || i - digits > 5) return false;
    }
    return i == text.size() || text[i] == '/' || text[i] == '?' || text[i] == '#';
}
} // namespace

std::string webAddressToOpen(std::string_view address) {
    if (address.empty() || address.size() > WEB_MAX_ADDRESS) return {};
    // Only the characters an address may hold; anything else is not one of our pages.
    constexpr std::string_view allowed = "-._~:/?#[]@!$&'()*+,;=%";
    for (char c : address)
        if (!std::isalnum(static_cast<unsigned char>(c)) &&
            allowed.find(c) == std::string_view::npos)
            return {};
    for (std::string_view scheme : {"http://", "https://"})
        if (startsWithNoCase(address, scheme))
            return hostAndPortAt(address.substr(scheme.size())) ? std::string(address)
                                                                : std::string();
    // The game names its pages as host and path without a scheme; those are web pages too.
    std::size_t slash = address.find('/');
    if (slash != std::string_view::npos && hostAndPortAt(address) &&
        address.find_first_of("?#") > slash)
        return "http://" + std::string(address);
    return {};
}
