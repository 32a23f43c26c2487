#pragma once

// The rules of the main window's actions: what a page's rules read of the program, and what they
// decide for each action (shown, enabled, caption). The rules are plain functions of plain state,
// so they are tested as tables without a window; each page fills its own state from its widgets.

#include <QHash>
#include <QString>
#include <initializer_list>
#include <optional>

namespace kvist {

// The state of the program that every page's rules may read.
struct TProgramTilstand {
    bool RegnskabAabent = false;
    bool IngenMoms = false;
    bool RegnskabAfsluttet = false;
    bool ForrigeAarIkkeAfsluttet = false;
    bool NytAarTilknyttet = false;
    bool NytAarMangler = false;
    bool Webshop = false;      // the set's webshop option
    bool KalenderVist = false; // the calendar window is on the screen
};

// The outcome for one action: shown or hidden, enabled or disabled; no value leaves it as it is.
struct THandlingsRegel {
    std::optional<bool> Synlig;
    std::optional<bool> Aktiv;
    friend bool operator==(const THandlingsRegel&, const THandlingsRegel&) = default;
};

struct THandlingsResultat {
    QHash<QString, THandlingsRegel> Regler; // by object name ("actSlet", "popUdskrivKontokort", ...)
    QHash<QString, QString> Tekster;        // captions that follow the page or column
    bool OmdoebF2 = false;                  // actOmdoeb has F2 while enabled

    std::optional<bool> synlig(const QString& navn) const { return Regler.value(navn).Synlig; }
    std::optional<bool> aktiv(const QString& navn) const { return Regler.value(navn).Aktiv; }
};

// Writes rules into a result; a later rule for an action replaces an earlier one.
class TRegler {
public:
    explicit TRegler(THandlingsResultat& r) : m_r(r) {}

    void V(std::initializer_list<const char*> navne, bool synlig) {
        for (const char* n : navne)
            m_r.Regler[QString::fromLatin1(n)].Synlig = synlig;
    }
    void E(std::initializer_list<const char*> navne, bool aktiv) {
        for (const char* n : navne)
            m_r.Regler[QString::fromLatin1(n)].Aktiv = aktiv;
    }
    // Shows or enables only: for an action that more than one page may show or enable, after the
    // frame has put it off.
    void VisHvis(std::initializer_list<const char*> navne, bool synlig) {
        if (synlig) V(navne, true);
    }
    void AktivHvis(std::initializer_list<const char*> navne, bool aktiv) {
        if (aktiv) E(navne, true);
    }
    bool aktiv(const char* navn) const {
        return m_r.Regler.value(QString::fromLatin1(navn)).Aktiv.value_or(false);
    }
    void Tekst(const char* navn, const QString& tekst) {
        m_r.Tekster.insert(QString::fromLatin1(navn), tekst);
    }
    void OmdoebF2(bool f2) { m_r.OmdoebF2 = f2; }

    THandlingsResultat& Resultat() { return m_r; }

private:
    THandlingsResultat& m_r;
};

} // namespace kvist
