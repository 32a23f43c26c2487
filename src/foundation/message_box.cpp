#include "foundation/message_box.h"

#include <QStringList>
#include <QtGlobal>

namespace kvist {

namespace {

BeskedSvarer* g_svarer = nullptr;

// The buttons of a box, in the order shown.
QList<int> knapper(unsigned flags) {
    switch (flags & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {IDOK, IDCANCEL};
    case MB_YESNOCANCEL:
        return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
        return {IDYES, IDNO};
    default:
        return {IDOK};
    }
}

} // namespace

int StandardSvar(unsigned flags) {
    const QList<int> k = knapper(flags);
    qsizetype i = 0;
    if ((flags & MB_DEFMASK) == MB_DEFBUTTON2) i = 1;
    if ((flags & MB_DEFMASK) == MB_DEFBUTTON3) i = 2;
    return k.value(i, k.first());
}

int AnnullerSvar(unsigned flags) {
    const QList<int> k = knapper(flags);
    if (k.contains(IDCANCEL)) return IDCANCEL;
    if (k.contains(IDNO)) return IDNO;
    return IDOK;
}

BeskedSvarer* SaetBeskedSvarer(BeskedSvarer* svarer) {
    BeskedSvarer* forrige = g_svarer;
    g_svarer = svarer;
    return forrige;
}

BeskedSvarer* BeskedSvarerNu() {
    return g_svarer;
}

int VisBesked(const QString& tekst, const QString& titel, unsigned flag) {
    if (g_svarer) return g_svarer->besked(tekst, titel, flag);
    qWarning("Besked uden vindue (%s): %s", qUtf8Printable(titel), qUtf8Printable(tekst));
    return AnnullerSvar(flag);
}

bool ShowMessageBoxXL(const QString& tekst, const QString& titel, const QString& okTekst,
                      const QString& annullerTekst, const QIcon& billede) {
    if (g_svarer) return g_svarer->messageBoxXL(tekst, titel, okTekst, annullerTekst, billede);
    qWarning("Besked uden vindue (%s): %s", qUtf8Printable(titel), qUtf8Printable(tekst));
    return annullerTekst.isEmpty();
}

bool ShowIndBoks(const QString& titel, const QString& prompt, const QString& okTekst,
                 const QString& annullerTekst, QString& tekst, bool kodeord) {
    if (g_svarer) return g_svarer->indBoks(titel, prompt, okTekst, annullerTekst, tekst, kodeord);
    qWarning("Indtastning uden vindue (%s): %s", qUtf8Printable(titel), qUtf8Printable(prompt));
    return false;
}

ScriptetSvarer::ScriptetSvarer() : m_forrige(SaetBeskedSvarer(this)) {}

ScriptetSvarer::~ScriptetSvarer() {
    SaetBeskedSvarer(m_forrige);
}

QStringList ScriptetSvarer::beskeder() const {
    QStringList out;
    for (const BeskedSpoergsmaal& s : m_spurgt)
        if (s.art == BeskedSpoergsmaal::Art::Besked) out << s.tekst;
    return out;
}

int ScriptetSvarer::besked(const QString& tekst, const QString& titel, unsigned flag) {
    BeskedSpoergsmaal s;
    s.art = BeskedSpoergsmaal::Art::Besked;
    s.tekst = tekst;
    s.titel = titel;
    s.flag = flag;
    m_spurgt.push_back(s);
    if (m_knapper.empty()) return AnnullerSvar(flag);
    const int k = m_knapper.front();
    m_knapper.pop_front();
    return k;
}

bool ScriptetSvarer::messageBoxXL(const QString& tekst, const QString& titel, const QString& okTekst,
                                  const QString& annullerTekst, const QIcon&) {
    BeskedSpoergsmaal s;
    s.art = BeskedSpoergsmaal::Art::MessageBoxXL;
    s.tekst = tekst;
    s.titel = titel;
    s.okTekst = okTekst;
    s.annullerTekst = annullerTekst;
    m_spurgt.push_back(s);
    if (m_xl.empty()) return annullerTekst.isEmpty();
    const bool ok = m_xl.front();
    m_xl.pop_front();
    return ok;
}

bool ScriptetSvarer::indBoks(const QString& titel, const QString& prompt, const QString& okTekst,
                             const QString& annullerTekst, QString& tekst, bool kodeord) {
    BeskedSpoergsmaal s;
    s.art = BeskedSpoergsmaal::Art::IndBoks;
    s.tekst = prompt;
    s.titel = titel;
    s.okTekst = okTekst;
    s.annullerTekst = annullerTekst;
    s.forvalgtTekst = tekst;
    s.kodeord = kodeord;
    m_spurgt.push_back(s);
    if (m_indtastet.empty()) return false;
    std::optional<QString> svar = m_indtastet.front();
    m_indtastet.pop_front();
    if (!svar) return false;
    tekst = svar->left(255);
    return true;
}

} // namespace kvist
