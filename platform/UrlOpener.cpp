/*
 * Opens URLs with the desktop's handler. While a test records, each URL is kept and the scripted
 * result returned without opening anything.
 */
#include "platform/UrlOpener.h"

#include <QDesktopServices>

namespace {
bool g_recording = false;
bool g_result = true;
QList<QUrl> g_opened;
}

bool UrlOpener::open(const QUrl &url)
{
    if (g_recording) {
        // Recorded even when invalid, since validity is checked only on the real path.
        g_opened.append(url);
        return g_result;
    }
    if (!url.isValid())
        return false;
    return QDesktopServices::openUrl(url);
}

void UrlOpener::Script::begin(bool result)
{
    g_recording = true;
    g_result = result;
    g_opened.clear();
}

void UrlOpener::Script::end()
{
    g_recording = false;
}

QList<QUrl> UrlOpener::Script::opened()
{
    return g_opened;
}
