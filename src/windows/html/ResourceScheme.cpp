/*
 * Serves the program's own pages, pictures and icons under the res: scheme from the GResource
 * bundle. programWebContext registers serveResource on the default web context once. WebKit then
 * calls serveResource for each res: request. serveResource maps the address path through
 * resourceFor, loads the bytes, picks a MIME type and answers with the content security policy
 * attached. A path resourceFor rejects, or one with nothing in the bundle, ends the request with a
 * not-found error.
 */
#include "windows/html/ResourceScheme.h"

#include <webkit2/webkit2.h>

#include <algorithm>
#include <cctype>

#include "platform/glib/GLibHolders.h"

namespace windows::html {

const char* const CONTENT_SECURITY_POLICY =
    "default-src 'none'; script-src res: 'unsafe-inline'; style-src res: 'unsafe-inline'; "
    "img-src res: data:; font-src res:; connect-src res:; frame-src res:; child-src res:; "
    "form-action res:; base-uri res:; object-src 'none'";

namespace {

// Resource numbers are small; a longer run of digits is no address of ours.
constexpr std::size_t MAX_NUMBER_DIGITS = 9;

// True only for one to nine ASCII digits: "154" passes, while "", "15a" and "1234567890" fail. The
// unsigned char parameter keeps isdigit defined for bytes above 127.
bool isNumber(const std::string& text) {
    return !text.empty() && text.size() <= MAX_NUMBER_DIGITS &&
           std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return std::isdigit(c) != 0; });
}

void finishNotFound(WebKitURISchemeRequest* request, const char* path) {
    GError* error = g_error_new(G_IO_ERROR, G_IO_ERROR_NOT_FOUND,
                                "The program holds no page or picture named %s.", path);
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
}

void serveResource(WebKitURISchemeRequest* request, gpointer) {
    const char* path = webkit_uri_scheme_request_get_path(request);
    // A null path from WebKit is treated as an empty one, which resourceFor rejects.
    const std::optional<ResourceLocation> location = resourceFor(path != nullptr ? path : "");
    GBytes* found = location ? g_resources_lookup_data(location->path.c_str(),
                                                       G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr)
                             : nullptr;
    if (found == nullptr) {
        finishNotFound(request, path != nullptr ? path : "");
        return;
    }
    // From here `bytes` releases the lookup's reference when the function returns.
    std::unique_ptr<GBytes, void (*)(GBytes*)> bytes(found, g_bytes_unref);
    gsize size = 0;
    const void* data = g_bytes_get_data(found, &size);
    std::string mimeType = location->mimeType;
    // Only the icon folder gives an empty type, so the type is guessed from the content. If no
    // MIME type is known for the guess, application/octet-stream is used.
    if (mimeType.empty()) {
        platform::glib::OwnedString type(
            g_content_type_guess(nullptr, static_cast<const guchar*>(data), size, nullptr));
        platform::glib::OwnedString mime(g_content_type_get_mime_type(type.get()));
        mimeType = mime ? mime.get() : "application/octet-stream";
    }
    platform::glib::Object<GInputStream> stream(g_memory_input_stream_new_from_bytes(found));
    platform::glib::Object<WebKitURISchemeResponse> response(
        webkit_uri_scheme_response_new(stream.get(), static_cast<gint64>(size)));
    webkit_uri_scheme_response_set_content_type(response.get(), mimeType.c_str());
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    soup_message_headers_append(headers, "Content-Security-Policy", CONTENT_SECURITY_POLICY);
    webkit_uri_scheme_response_set_http_headers(response.get(), headers);
    webkit_uri_scheme_request_finish_with_response(request, response.get());
}

}  // namespace

std::optional<ResourceLocation> resourceFor(const std::string& addressPath) {
    struct Folder {
        const char* prefix;
        const char* mimeType;
    };
    // Order matters: "/" matches every path, so the narrower folders come first. The first
    // matching prefix decides the result. For example, "/GIF/154" gives "/res/GIF/154" as
    // image/gif, while "/GIF/x" gives nothing instead of being tried as a page.
    static const Folder folders[] = {{"/GIF/", "image/gif"}, {"/ICON/", ""}, {"/", "text/html"}};
    for (const Folder& folder : folders) {
        const std::string prefix = folder.prefix;
        if (addressPath.compare(0, prefix.size(), prefix) == 0) {
            const std::string number = addressPath.substr(prefix.size());
            if (!isNumber(number)) {
                return std::nullopt;
            }
            return ResourceLocation{"/res" + addressPath, folder.mimeType};
        }
    }
    return std::nullopt;
}

WebKitWebContext* programWebContext() {
    // The lambda runs only on the first call, so the scheme is registered once on the shared
    // default context.
    static WebKitWebContext* context = [] {
        WebKitWebContext* shared = webkit_web_context_get_default();
        webkit_web_context_register_uri_scheme(shared, RESOURCE_SCHEME, serveResource, nullptr,
                                               nullptr);
        return shared;
    }();
    return context;
}

}  // namespace windows::html
