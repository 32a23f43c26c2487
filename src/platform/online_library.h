#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <memory>

namespace kvist {

class TRegIni;

// The outside library of the online service (the company directory of the online login and the
// webshop). It is not part of this program: it is a shared object the user places in the program
// folder (or the folder the setting "Start/OnlineBibliotekMappe" names), loaded once by an
// absolute path, never searched for in the working folder or a set's folder. Every function the
// request wrappers call (exchange/online_requests.h) must be there; a library that is missing or
// lacks one counts as absent, and the online commands then say so and change nothing.

// The library's file name.
inline constexpr const char* OnlineBibliotekFilnavn = "libNOComm.so";
// The setting (section "Start") that names the folder holding it; empty or not absolute: the
// program folder.
inline constexpr const char* OnlineBibliotekIndstilling = "OnlineBibliotekMappe";

class TOnlineBibliotek {
public:
    // Loads the library file (an absolute path) and binds every function of the interface. A file
    // that is missing, cannot be loaded or lacks a function gives a library that is not ready,
    // with the Danish message of why.
    explicit TOnlineBibliotek(const QString& fil);
    ~TOnlineBibliotek();
    TOnlineBibliotek(const TOnlineBibliotek&) = delete;
    TOnlineBibliotek& operator=(const TOnlineBibliotek&) = delete;

    bool Klar() const { return m_haandtag != nullptr; }
    // Why the library cannot be used (empty when ready); ends with the note that nothing was changed.
    const QString& Fejl() const { return m_fejl; }
    const QString& Fil() const { return m_fil; }

    // The bound address of one of the interface's functions (nullptr for any other name, or when
    // the library is not ready), cast to its C type.
    template <class F> F Funktion(const char* navn) const {
        return reinterpret_cast<F>(m_funktioner.value(QByteArray(navn)));
    }

    // Every function name the program binds, in the order they are looked up.
    static const QList<QByteArray>& Funktionsnavne();

private:
    QString m_fil;
    void* m_haandtag = nullptr;
    QHash<QByteArray, void*> m_funktioner;
    QString m_fejl;
};

// The library file the program uses: the folder of the setting when that is an absolute path,
// else the program folder, joined with OnlineBibliotekFilnavn.
QString OnlineBibliotekSti(const TRegIni& regIni, const QString& programMappe);

// The program's one library, loaded on first use from OnlineBibliotekSti and kept for the run.
const TOnlineBibliotek& OnlineBibliotek(const TRegIni& regIni, const QString& programMappe);

// "%d.%d.%d.%d.%d.%d": the system's major, minor and build number, platform id and the two
// service-pack numbers; "0.0.0.0.0.0" when the system's version cannot be read.
QString OsVersionText();
// The same from a kernel release text ("6.1.0-18-amd64"); no text or one that does not start with
// a number gives "0.0.0.0.0.0".
QString OsVersionTextFra(const QString& udgivelse);

} // namespace kvist
