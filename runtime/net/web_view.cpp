/*
 * Wraps a short text in a complete, centred HTML page, with its markup characters escaped.
 */
#include "runtime/net/web_view.h"

namespace wh {

std::string localPageHtml(const std::string& text) {
    std::string escaped;
    // One pass over the input, so the "&" of an entity added here is not escaped again. Multibyte
    // UTF-8 characters pass through whole, since none of their bytes equals an ASCII character.
    for (const char c : text) {
        switch (c) {
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '&':
                escaped += "&amp;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            default:
                escaped += c;
        }
    }
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head>"
           "<body style=\"margin:0;display:flex;align-items:center;justify-content:center;"
           "height:100vh;background:#f4efe2;color:#3b3325;font:16px sans-serif;"
           "text-align:center\"><p style=\"padding:0 1em\">" +
           escaped + "</p></body></html>";
}

}  // namespace wh
