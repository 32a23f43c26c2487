/*
 * Asks the user about damaged files found while a set is opened, writes the chosen repair together
 * with copies of the damaged files, and can undo the repairs of one opening. A check runs inside
 * Tjek, whose wrapped answerer takes a snapshot of the named files at a Yes, before the check can
 * act on the answer; when the check ends, digests of what it left are added. TagTilbage weighs
 * each file's present bytes against snapshot and digests to put it back, leave it alone or report
 * it. Repairs made outside Tjek are therefore unknown to TagTilbage.
 */
#include "lifecycle/damaged_files.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

#include "foundation/errors.h"
#include "foundation/log.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/text_file.h"
#include "foundation/texts.h"
#include "sets/set_files.h"

namespace kvist {

namespace {

const QString kBeskadigetSpoergsmaal = QStringLiteral(
    "Følgende filer i regnskabsmappen %1 er beskadigede:\r\r%2\r\r%3\r\r"
    "Vælg \"Nej\" for at lade regnskabet være lukket og uændret, så det kan gendannes fra en sikkerhedskopi.");
const QString kBeskadigetTitel = QStringLiteral("Beskadigede filer");
const QString kKopiFoerReparation = QStringLiteral(
    "Vælg \"Ja\" for at åbne regnskabet alligevel: hver beskadiget fil gemmes først uændret som en kopi i "
    "regnskabsmappen (beskadiget_<filnavn>_<tidspunkt>.dat), og ");

const QString kKopierStaar = QStringLiteral(
    "Regnskabet er ikke åbnet. Reparationerne tidligere i denne åbning er taget tilbage, undtagen i %1, "
    "som et andet trin i åbningen har skrevet i siden: der står det, det trin skrev, og kopien fra før "
    "reparationen ligger i regnskabsmappen.");

std::optional<QByteArray> laesHvisFil(const QString& sti) {
    const QFileInfo fi(sti);
    // exists() follows a link and is false when its target is gone; the isSymLink test sends such
    // a link on to the read instead of counting it as an absent file.
    if (!fi.exists() && !fi.isSymLink()) return std::nullopt;
    return LaesFilBytes(sti);
}

QByteArray spor(const std::optional<QByteArray>& bytes) {
    // A SHA-1 digest is 20 raw bytes, so the one-byte "-" cannot equal one: an absent file and an
    // empty file get different traces.
    if (!bytes) return QByteArrayLiteral("-");
    return QCryptographicHash::hash(*bytes, QCryptographicHash::Sha1);
}

// Passes every box on; a "Ja" (or the OK of a large box) first runs foerJa.
class TFoerJaSvarer : public BeskedSvarer {
public:
    TFoerJaSvarer(BeskedSvarer& svarer, std::function<void()> foerJa)
        : m_svarer(svarer), m_foerJa(std::move(foerJa)) {}
    bool ja = false; // a box was answered "Ja"

protected:
    int besked(const QString& tekst, const QString& titel, unsigned flag) override {
        const int svar = m_svarer.Besked(tekst, titel, flag);
        // Runs after the user has answered but before the check sees the answer, so the snapshot
        // is taken ahead of the repair.
        if (svar == IDYES) foerJa();
        return svar;
    }
    bool messageBoxXL(const QString& tekst, const QString& titel, const QString& okTekst,
                      const QString& annullerTekst, const QIcon& billede, unsigned flag) override {
        const bool ok = m_svarer.MessageBoxXL(tekst, titel, okTekst, annullerTekst, billede, flag);
        // A large box without a cancel text offers no choice, so its OK does not count as a Yes.
        if (ok && !annullerTekst.isEmpty()) foerJa();
        return ok;
    }
    bool indBoks(const QString& titel, const QString& prompt, const QString& okTekst,
                 const QString& annullerTekst, QString& tekst, bool kodeord) override {
        return m_svarer.IndBoks(titel, prompt, okTekst, annullerTekst, tekst, kodeord);
    }

private:
    void foerJa() {
        ja = true;
        m_foerJa();
    }
    BeskedSvarer& m_svarer;
    std::function<void()> m_foerJa;
};

} // namespace

bool SpoergOmBeskadigedeFiler(const QString& mappe, const std::vector<TBeskadigetFil>& filer,
                              const QString& hvadJaGoer, BeskedSvarer& svarer) {
    QStringList linjer;
    for (const TBeskadigetFil& f : filer)
        linjer << QDir::toNativeSeparators(f.fil) + QStringLiteral(" er beskadiget: ") + f.hvad;
    // Logged before the question, so the findings are in the log whatever the answer.
    LogFejl(linjer.join(QStringLiteral(" | ")));
    // The three texts go in through one arg call: a "%1" inside a path or a finding is not taken
    // for a place marker. Every result but IDYES counts as No.
    return svarer.Besked(kBeskadigetSpoergsmaal.arg(QDir::toNativeSeparators(AddBackslash(mappe)),
                                                    linjer.join(QStringLiteral("\r")), hvadJaGoer),
                         kBeskadigetTitel, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}

bool SpoergOmSkadedeFilerIEtSkridt(const QString& mappe, const std::vector<TSkadetSaetfil>& skader,
                                   const QString& hvadJaGoer,
                                   const std::function<std::vector<TSkridtfil>()>& reparation,
                                   BeskedSvarer& svarer) {
    if (skader.empty()) return true;
    if (!SpoergOmBeskadigedeFiler(mappe, skader, kKopiFoerReparation + hvadJaGoer, svarer)) return false;
    try {
        std::vector<TSkadetKopi> kopier;
        // A named file that is missing, or is no regular file, has no bytes to copy; it is skipped
        // here and the repair still runs.
        for (const TSkadetSaetfil& s : skader)
            if (QFileInfo(s.fil).isFile()) kopier.push_back({s.fil, LaesFilBytes(s.fil)});
        // The copies were read above, and reparation() runs before SkrivReparation is entered, so
        // a KvistError from either leads to false before the step is begun.
        SkrivReparation(mappe, kopier, reparation(), BeskadigetTidspunkt());
    } catch (const KvistError& e) {
        svarer.Besked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        LogFejl(e.message());
        return false;
    }
    return true;
}

void Noter(TAabningsnoter* noter, std::function<void()> note) {
    // Each note catches its own KvistError, so whoever runs the list later gets past a failing
    // note to the next one.
    auto skriv = [note = std::move(note)] {
        try {
            note();
        } catch (const KvistError& e) {
            LogFejl(e.message());
        }
    };
    if (noter)
        noter->push_back(std::move(skriv));
    else
        skriv();
}

TAabningsreparationer::TAabningsreparationer(const QString& mappe) : m_mappe(AddBackslash(mappe)) {}

void TAabningsreparationer::behold(const QStringList& filer) {
    // Read once, at the first Yes: copies that turn up later count as made by the repairs. An
    // empty set means there were none, no value that nobody has looked.
    if (!m_kopierFoer) {
        const QStringList kopier = BeskadigedeKopier(m_mappe);
        m_kopierFoer = QSet<QString>(kopier.begin(), kopier.end());
    }
    QStringList navne = filer;
    navne << kStatusFil;
    for (const QString& navn : navne) {
        // The first snapshot stands. If one repair turns A into B and a later one B into C, foer
        // stays A while efter gathers the digests of B and C.
        if (m_filer.count(navn)) continue;
        try {
            m_filer[navn].foer = laesHvisFil(FilIMappe(m_mappe, navn));
        } catch (const KvistError& e) {
            // A file that cannot be read is left to the readers that name it; no repair writes it.
            m_filer.erase(navn);
            LogFejl(e.message());
        }
    }
}

void TAabningsreparationer::noterEfter() {
    // Goes through all kept files, not just those of the latest check, since a repair may also
    // have written status.dat. A file the repair left alone adds its old digest, which does no
    // harm: TagTilbage compares with foer first.
    for (auto& [navn, f] : m_filer) {
        try {
            f.efter.insert(spor(laesHvisFil(FilIMappe(m_mappe, navn))));
        } catch (const KvistError& e) {
            LogFejl(e.message());
        }
    }
}

bool TAabningsreparationer::Tjek(const QStringList& filer, BeskedSvarer& svarer,
                                 const std::function<bool(BeskedSvarer&)>& tjek) {
    TFoerJaSvarer foerJa(svarer, [&] { behold(filer); });
    bool ok = false;
    try {
        ok = tjek(foerJa);
    } catch (...) {
        // A check that throws may already have written its repair. Without these digests
        // TagTilbage would take the repair's bytes for another step's work and leave them.
        if (foerJa.ja) noterEfter();
        throw;
    }
    if (foerJa.ja) noterEfter();
    return ok;
}

void TAabningsreparationer::TagTilbage(BeskedSvarer& svarer) {
    if (m_filer.empty()) return;
    std::vector<TSkridtfil> skridt;
    QStringList staar;
    try {
        for (const auto& [navn, f] : m_filer) {
            const std::optional<QByteArray> nu = laesHvisFil(FilIMappe(m_mappe, navn));
            // With A before and B from the repair: A now needs nothing, B now is put back to A,
            // and C now is left and named to the user.
            if (nu == f.foer) continue;
            if (!f.efter.contains(spor(nu))) {
                staar << navn;
                continue;
            }
            // No earlier bytes means the file did not exist before the repair, so putting it back
            // is deleting it.
            skridt.push_back(f.foer ? TSkridtfil{navn, *f.foer, false} : TSkridtfil{navn, {}, false, true});
        }
        // status.dat as it was (put back, or never changed) holds the records of the files as they
        // were; one another step wrote gets the record of each file put back.
        if (staar.contains(kStatusFil, Qt::CaseInsensitive))
            for (TSkridtfil& s : skridt)
                s.Kontrol = !s.Slet;
        for (const QString& kopi : BeskadigedeKopier(m_mappe)) {
            if (m_kopierFoer && m_kopierFoer->contains(kopi)) continue;
            // A repair that stands keeps its copy.
            const bool beholdes = std::any_of(staar.cbegin(), staar.cend(), [&](const QString& navn) {
                // Copies are looked up by the name without its last suffix: "kontoplan.dat" asks
                // for those of "kontoplan".
                return BeskadigedeKopier(m_mappe, QFileInfo(navn).completeBaseName()).contains(kopi);
            });
            if (!beholdes) skridt.push_back({kopi, {}, false, true});
        }
        SkrivSkridt(m_mappe, skridt);
    } catch (const KvistError& e) {
        svarer.Besked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        LogFejl(e.message());
    }
    // Forgotten also when the step failed, so a second call returns at once.
    m_filer.clear();
    m_kopierFoer.reset();
    if (!staar.isEmpty()) {
        const QString tekst = kKopierStaar.arg(staar.join(QStringLiteral(", ")));
        LogFejl(tekst);
        svarer.Besked(tekst, txt::Information(), MB_OK | MB_ICONINFORMATION);
    }
}

} // namespace kvist
