/*
 * Supplies the answerers that reply to boxes without showing them, and the rules for which button
 * counts as the default or as Esc. For these answerers a public call on the base class lands in an
 * override that notes the question in a shared list and answers from a fixed policy, a list of
 * expected questions or a test's queues. The notes stay in order until cleared, so a caller can
 * report them afterwards.
 */
#include "foundation/message_box.h"

#include "foundation/texts.h"

#include <QStringList>

namespace kvist {

namespace {

// The buttons of a box, in the order shown.
QList<int> knapper(unsigned flags) {
    // StandardSvar picks by position, so the order here decides answers. The list must not be
    // empty, because its first entry is the fallback.
    switch (flags & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {IDOK, IDCANCEL};
    case MB_YESNOCANCEL:
        return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
        return {IDYES, IDNO};
    case MB_ABORT:
        return {IDABORT};
    default:
        return {IDOK};
    }
}

} // namespace

bool BeskedSvarer::SpoergAdvarsel(const QString& tekst) {
    return MessageBoxXL(tekst, txt::Advarsel(), txt::Ja(), txt::Nej(), QIcon(), MB_DEFBUTTON2 | MB_ICONWARNING);
}

// MB_YESNO with MB_DEFBUTTON2 gives index 1, IDNO. MB_OK with the same flag has no second button,
// so value falls back to the first, IDOK.
int StandardSvar(unsigned flags) {
    const QList<int> k = knapper(flags);
    qsizetype i = 0;
    if ((flags & MB_DEFMASK) == MB_DEFBUTTON2) i = 1;
    if ((flags & MB_DEFMASK) == MB_DEFBUTTON3) i = 2;
    return k.value(i, k.first());
}

// Cancel is tried before No because a Yes/No/Cancel box has both.
int AnnullerSvar(unsigned flags) {
    const QList<int> k = knapper(flags);
    if (k.contains(IDCANCEL)) return IDCANCEL;
    if (k.contains(IDNO)) return IDNO;
    return k.first();
}

QStringList NoterendeSvarer::beskeder() const {
    QStringList out;
    for (const BeskedSpoergsmaal& s : m_spurgt)
        if (s.art == BeskedSpoergsmaal::Art::Besked) out << s.tekst;
    return out;
}

QStringList NoterendeSvarer::fortalt() const {
    QStringList out;
    for (const BeskedSpoergsmaal& s : m_spurgt)
        if (s.art != BeskedSpoergsmaal::Art::IndBoks) out << s.tekst;
    return out;
}

void NoterendeSvarer::noterBesked(const QString& tekst, const QString& titel, unsigned flag) {
    BeskedSpoergsmaal s;
    s.art = BeskedSpoergsmaal::Art::Besked;
    s.tekst = tekst;
    s.titel = titel;
    s.flag = flag;
    noter(std::move(s));
}

void NoterendeSvarer::noterMessageBoxXL(const QString& tekst, const QString& titel, const QString& okTekst,
                                        const QString& annullerTekst, const QIcon& billede, unsigned flag) {
    BeskedSpoergsmaal s;
    s.flag = flag;
    // The whole icon field is compared, since MB_ICONERROR (0x10) and MB_ICONQUESTION (0x20) share
    // bits with MB_ICONWARNING (0x30).
    s.billede = !billede.isNull() || (flag & MB_ICONMASK) == MB_ICONWARNING;
    s.art = BeskedSpoergsmaal::Art::MessageBoxXL;
    s.tekst = tekst;
    s.titel = titel;
    s.okTekst = okTekst;
    s.annullerTekst = annullerTekst;
    noter(std::move(s));
}

void NoterendeSvarer::noterIndBoks(const QString& titel, const QString& prompt, const QString& okTekst,
                                   const QString& annullerTekst, const QString& tekst, bool kodeord) {
    BeskedSpoergsmaal s;
    s.art = BeskedSpoergsmaal::Art::IndBoks;
    s.tekst = prompt;
    s.titel = titel;
    s.okTekst = okTekst;
    s.annullerTekst = annullerTekst;
    s.forvalgtTekst = tekst;
    s.kodeord = kodeord;
    noter(std::move(s));
}

int StilleSvarer::besked(const QString& tekst, const QString& titel, unsigned flag) {
    noterBesked(tekst, titel, flag);
    return m_politik == Politik::Standardknap ? StandardSvar(flag) : AnnullerSvar(flag);
}

int JaTilSvarer::besked(const QString& tekst, const QString& titel, unsigned flag) {
    // Only button sets with a Yes qualify; a matching text in an OK box must not be answered
    // IDYES.
    const unsigned knapper = flag & MB_TYPEMASK;
    if (knapper == MB_YESNO || knapper == MB_YESNOCANCEL)
        for (const QString& s : m_spoergsmaal)
            if (tekst.startsWith(s)) {
                noterBesked(tekst, titel, flag);
                return IDYES;
            }
    // The base notes the box itself, so it is noted once on either path.
    return StilleSvarer::besked(tekst, titel, flag);
}

bool JaTilSvarer::messageBoxXL(const QString& tekst, const QString& titel, const QString& okTekst,
                               const QString& annullerTekst, const QIcon&, unsigned flag) {
    noterMessageBoxXL(tekst, titel, okTekst, annullerTekst, QIcon(), flag);
    // True even with MB_DEFBUTTON2, where the inherited policy would answer false.
    return true;
}

bool StilleSvarer::messageBoxXL(const QString& tekst, const QString& titel, const QString& okTekst,
                                const QString& annullerTekst, const QIcon&, unsigned flag) {
    noterMessageBoxXL(tekst, titel, okTekst, annullerTekst, QIcon(), flag);
    // Without a cancel caption OK is the only button, so SomEsc answers true here too.
    if (annullerTekst.isEmpty()) return true;
    return m_politik == Politik::Standardknap && (flag & MB_DEFMASK) != MB_DEFBUTTON2;
}

bool StilleSvarer::indBoks(const QString& titel, const QString& prompt, const QString& okTekst,
                           const QString& annullerTekst, QString& tekst, bool kodeord) {
    noterIndBoks(titel, prompt, okTekst, annullerTekst, tekst, kodeord);
    // OK leaves the preset text as it was.
    return m_politik == Politik::Standardknap;
}

int ScriptetSvarer::besked(const QString& tekst, const QString& titel, unsigned flag) {
    noterBesked(tekst, titel, flag);
    // Each kind of box has its own queue, so the order of queued answers matters only within a
    // kind. A queued button is returned without a check against flag.
    if (m_knapper.empty()) return AnnullerSvar(flag);
    const int k = m_knapper.front();
    m_knapper.pop_front();
    return k;
}

bool ScriptetSvarer::messageBoxXL(const QString& tekst, const QString& titel, const QString& okTekst,
                                  const QString& annullerTekst, const QIcon& billede, unsigned flag) {
    noterMessageBoxXL(tekst, titel, okTekst, annullerTekst, billede, flag);
    // An empty queue answers like Esc: false when there is a cancel button, true when OK stands
    // alone.
    if (m_xl.empty()) return annullerTekst.isEmpty();
    const bool ok = m_xl.front();
    m_xl.pop_front();
    return ok;
}

bool ScriptetSvarer::indBoks(const QString& titel, const QString& prompt, const QString& okTekst,
                             const QString& annullerTekst, QString& tekst, bool kodeord) {
    noterIndBoks(titel, prompt, okTekst, annullerTekst, tekst, kodeord);
    if (m_indtastet.empty()) return false;
    std::optional<QString> svar = m_indtastet.front();
    m_indtastet.pop_front();
    // The entry is already popped, so a queued Cancel uses up its turn, and tekst stays untouched.
    if (!svar) return false;
    // Keeps the input box's limit: a queued text of 300 characters comes back as its first 255.
    tekst = svar->left(255);
    return true;
}

} // namespace kvist
