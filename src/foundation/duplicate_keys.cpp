/*
 * Finds keys written twice in a text file, works out the mended lines and writes them if the user
 * agrees. FindDobbelteNoegler reserves the file's keys in a TNoegler and then meets them in order
 * to get the doubles, which RetDobbelteNoegler applies to the lines. UndersoegDobbelteNoegler runs
 * both on a file without writing, and SpoergOmDobbelteNoegler takes its result to log, ask, copy
 * and save. TNoegler keeps met keys apart from keys merely taken, as only a met key makes a later
 * record a double.
 */
#include "foundation/duplicate_keys.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

#include "foundation/codepage.h"
#include "foundation/errors.h"
#include "foundation/file_write.h"
#include "foundation/files_texts.h"
#include "foundation/log.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/text_file.h"

namespace kvist {

namespace {

// What a finding quotes of a key: its start, as a damaged line's key may run long.
QString dobbeltNoegleCitat(const QString& noegle) {
    constexpr qsizetype kVist = 40;
    return noegle.size() > kVist ? noegle.left(kVist) + QStringLiteral("...") : noegle;
}

} // namespace

QString NoegleMedParentes(const QString& noegle, int n) {
    return QStringLiteral("%1 (%2)").arg(noegle).arg(n);
}

QString NoegleMedBindestreg(const QString& noegle, int n) {
    return noegle + u'-' + QString::number(n);
}

TNoegler::TNoegler(Qt::CaseSensitivity cs, TNyNoegleRegel regel) : m_cs(cs), m_regel(std::move(regel)) {}

TNoegler::TNoegler(std::function<QString(const QString&)> foldning, TNyNoegleRegel regel)
    : m_cs(Qt::CaseSensitive), m_foldning(std::move(foldning)), m_regel(std::move(regel)) {}

QString TNoegler::foldet(const QString& noegle) const {
    if (m_foldning) return m_foldning(noegle);
    return m_cs == Qt::CaseInsensitive ? noegle.toCaseFolded() : noegle;
}

void TNoegler::reserver(const QString& noegle) {
    m_taget.insert(foldet(noegle));
}

// A key only reserved, or handed out by a direct call of nyNoegle, does not count until moed has
// seen it.
bool TNoegler::har(const QString& noegle) const {
    return m_moedt.contains(foldet(noegle));
}

QString TNoegler::nyNoegle(const QString& noegle) {
    if (!m_regel) return {};
    // The rule's keys are all different, so the loop ends once it passes the keys taken.
    const qsizetype graense = m_taget.size() + m_moedt.size() + 2;
    // The bound also ends the loop for a rule that repeats itself. With Bank and Bank (2) reserved
    // and Bank met, graense is 5 and n may run from 2 to 6; Bank (2) is passed over and Bank (3)
    // given.
    for (qsizetype n = 2; n <= graense + 1; ++n) {
        const QString ny = m_regel(noegle, int(n));
        if (ny.isEmpty()) return {};
        const QString f = foldet(ny);
        if (m_taget.contains(f) || m_moedt.contains(f)) continue;
        m_taget.insert(f);
        return ny;
    }
    return {};
}

std::optional<TDobbeltNoegle> TNoegler::moed(qsizetype indeks, const QString& noegle) {
    const QString f = foldet(noegle);
    const auto fundet = m_moedt.constFind(f);
    if (fundet == m_moedt.constEnd()) {
        m_moedt.insert(f, {indeks, noegle});
        return std::nullopt;
    }
    TDobbeltNoegle d{indeks, fundet->first, noegle, fundet->second, {}};
    d.nyNoegle = nyNoegle(noegle);
    // Recorded as met, so a later record that writes this key itself becomes a double of this one.
    if (!d.nyNoegle.isEmpty()) m_moedt.insert(foldet(d.nyNoegle), {indeks, d.nyNoegle});
    return d;
}

std::optional<QString> NavnVaerdiNoegle(const QString& linje) {
    const qsizetype lig = linje.indexOf(u'=');
    // Covers both no "=" (-1) and an empty name (0). Bank=a=b gives Bank, and spaces are not
    // trimmed.
    if (lig <= 0) return std::nullopt;
    return linje.left(lig);
}

// The line must have an "=", as lines with a key from NavnVaerdiNoegle do. Everything from the
// first one on is kept: Bank=1=2 becomes Bank (2)=1=2.
QString MedNavnVaerdiNoegle(const QString& linje, const QString& noegle) {
    return noegle + linje.mid(linje.indexOf(u'='));
}

qsizetype FindValgtLinje(const QStringList& linjer, const QString& linje, const QString& navn, bool ellerNavn) {
    // An empty linje would match a blank line of the file, so it goes straight to the name.
    if (!linje.isEmpty())
        if (const qsizetype i = linjer.indexOf(linje); i >= 0) return i;
    if (!ellerNavn) return -1;
    for (qsizetype i = 0; i < linjer.size(); ++i)
        if (const std::optional<QString> n = NavnVaerdiNoegle(linjer[i]); n && n->compare(navn, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

std::vector<TDobbeltNoegle> FindDobbelteNoegler(const QStringList& linjer, const TLinjenoegle& noegle,
                                                Qt::CaseSensitivity cs, const TNyNoegleRegel& regel) {
    std::vector<std::optional<QString>> noegler;
    noegler.reserve(size_t(linjer.size()));
    TNoegler n(cs, regel);
    // Reserving every key before any is met lets later lines keep theirs: of Bank, Bank, Bank (2)
    // the second becomes Bank (3) and the third stays. A line without a key still gets an entry,
    // so that noegler and linjer share indices.
    for (const QString& l : linjer) {
        noegler.push_back(noegle(l));
        if (noegler.back()) n.reserver(*noegler.back());
    }
    std::vector<TDobbeltNoegle> ud;
    for (qsizetype i = 0; i < linjer.size(); ++i)
        if (const std::optional<QString>& k = noegler[size_t(i)])
            if (std::optional<TDobbeltNoegle> d = n.moed(i, *k)) ud.push_back(std::move(*d));
    return ud;
}

QStringList RetDobbelteNoegler(QStringList linjer, const std::vector<TDobbeltNoegle>& dobbelte,
                               const std::function<QString(const QString&, const QString&)>& saetNoegle,
                               const std::function<QString(const QString&, const QString&)>& foej) {
    std::vector<qsizetype> fjern;
    for (const TDobbeltNoegle& d : dobbelte) {
        if (!d.nyNoegle.isEmpty()) {
            linjer[d.indeks] = saetNoegle(linjer[d.indeks], d.nyNoegle);
        } else if (foej) {
            // Joins follow the order of dobbelte, so a third line is added to what the first two
            // made.
            linjer[d.foerste] = foej(linjer[d.foerste], linjer[d.indeks]);
            fjern.push_back(d.indeks);
        }
    }
    std::sort(fjern.rbegin(), fjern.rend());
    for (const qsizetype i : fjern)
        linjer.removeAt(i);
    return linjer;
}

QString DobbeltNoegleFund(const TDobbeltNoegle& d, const QString& hvadNoegle, const QString& foelge) {
    const QString nr = QString::number(d.indeks + 1), foerste = QString::number(d.foerste + 1);
    // Compared exactly, so BANK and Bank, one key where case is ignored, get the wording that
    // shows both spellings.
    QString t = d.foersteNoegle == d.noegle
                    ? txt::Udfyld(txt::DobbeltNoegleFund(), {nr, hvadNoegle, dobbeltNoegleCitat(d.noegle), foerste})
                    : txt::Udfyld(txt::DobbeltNoegleFundSom(), {nr, hvadNoegle, dobbeltNoegleCitat(d.noegle), foerste,
                                                               dobbeltNoegleCitat(d.foersteNoegle)});
    if (!foelge.isEmpty()) t += QStringLiteral("; ") + foelge;
    return t;
}

QString BeholdesSom(const QString& hvadPost, const QString& nyNoegle) {
    return txt::Udfyld(txt::DobbeltNoegleBeholdesSom(), {hvadPost, dobbeltNoegleCitat(nyNoegle)});
}

QString LinjerneLaegesSammen() {
    return txt::DobbeltNoegleLaegesSammen();
}

TDobbeltNoegleFil UndersoegDobbelteNoegler(const QString& fil, const TLinjenoegle& noegle, Qt::CaseSensitivity cs,
                                           const TNyNoegleRegel& regel, const QString& hvadNoegle,
                                           const QString& hvadPost) {
    TDobbeltNoegleFil f;
    f.fil = fil;
    if (!QFileInfo::exists(fil)) return f;
    // The raw bytes are kept beside the decoded lines, so that the copy can be byte for byte what
    // was read.
    f.bytes = LaesFilBytes(fil);
    f.linjer = DelILinjer(fromAnsi(f.bytes));
    f.dobbelte = FindDobbelteNoegler(f.linjer, noegle, cs, regel);
    if (f.dobbelte.empty()) return f;
    for (const TDobbeltNoegle& d : f.dobbelte)
        f.fund << DobbeltNoegleFund(d, hvadNoegle,
                                    d.nyNoegle.isEmpty() ? LinjerneLaegesSammen() : BeholdesSom(hvadPost, d.nyNoegle));
    f.rettet = RetDobbelteNoegler(f.linjer, f.dobbelte, MedNavnVaerdiNoegle);
    return f;
}

TDobbeltNoegleFil UndersoegDobbelteNavne(const QString& fil, const QString& hvadPost) {
    return UndersoegDobbelteNoegler(fil, NavnVaerdiNoegle, Qt::CaseInsensitive, NoegleMedParentes,
                                    QStringLiteral("navnet"), hvadPost);
}

// Call it only with a result whose skadet() is true: fund and rettet are filled for no other, and
// rettet is what gets written.
bool SpoergOmDobbelteNoegler(const TDobbeltNoegleFil& f, const QString& hvadNu, const QString& hvadJa,
                             BeskedSvarer& svarer) {
    const QString fil = QDir::toNativeSeparators(f.fil);
    // Logged before the question, so that a No leaves a trace too.
    LogFejl(fil + QStringLiteral(": ") + f.fund.join(QStringLiteral(" | ")));
    // The time is a placeholder in the question, as it is taken only after a Yes.
    const QString kopi = QStringLiteral("beskadiget_") + QFileInfo(f.fil).completeBaseName() +
                         QStringLiteral("_<tidspunkt>.dat");
    if (svarer.Besked(txt::Udfyld(txt::DobbeltNoegleSpoergsmaal(),
                                  {fil, f.fund.join(QStringLiteral("\r")), hvadNu, kopi, hvadJa}),
                      txt::BeskadigetFil(), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
        return false;
    try {
        // The copy comes first: if it throws, SkrivTekstfil is not reached and the file stays as
        // it was.
        writeFileAtomic(BeskadigetKopinavn(f.fil, BeskadigetTidspunkt()), f.bytes);
        SkrivTekstfil(f.fil, f.rettet);
    } catch (const KvistError& e) {
        svarer.Besked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        LogFejl(e.message());
        return false;
    }
    return true;
}

} // namespace kvist
