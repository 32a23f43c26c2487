#pragma once

#include <QStringList>
#include <dlfcn.h>
#include <memory>

#include "foundation/codepage.h"
#include "platform/online_library.h"

namespace kvist::test {

// The online library's stand-in (tests/helpers/online_standin.cpp) loaded as the program loads the
// real one, with its script and call log. Its script and log are cleared when made and when gone.
class TOnlineStandin {
public:
    explicit TOnlineStandin(const char* fil = KVIST_ONLINE_STANDIN)
        : bib(std::make_unique<TOnlineBibliotek>(QString::fromLocal8Bit(fil))) {
        m_haandtag = dlopen(fil, RTLD_NOW | RTLD_LOCAL);
        if (m_haandtag)
            m_styr = reinterpret_cast<const char* (*)(const char*)>(dlsym(m_haandtag, "NOCStandin"));
        Script(QStringLiteral("reset"));
    }
    ~TOnlineStandin() {
        Script(QStringLiteral("reset"));
        if (m_haandtag) dlclose(m_haandtag);
    }
    TOnlineStandin(const TOnlineStandin&) = delete;
    TOnlineStandin& operator=(const TOnlineStandin&) = delete;

    // One command of the stand-in's script ("order|1001|str|17|Jens"), sent in code page 1252.
    void Script(const QString& kommando) {
        if (m_styr) m_styr(toAnsi(kommando).constData());
    }
    // The calls so far, one "Function|arg|..." line each.
    QStringList Log() {
        if (!m_styr) return {};
        QStringList l = fromAnsi(QByteArray(m_styr("log"))).split(QLatin1Char('\n'));
        l.removeAll(QString());
        return l;
    }
    // The calls whose function name starts with one of the prefixes.
    QStringList Log(const QStringList& praefikser) {
        QStringList ud;
        for (const QString& l : Log())
            for (const QString& p : praefikser)
                if (l.startsWith(p)) {
                    ud << l;
                    break;
                }
        return ud;
    }

    std::unique_ptr<TOnlineBibliotek> bib;

private:
    void* m_haandtag = nullptr;
    const char* (*m_styr)(const char*) = nullptr;
};

} // namespace kvist::test
