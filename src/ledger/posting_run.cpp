#include "ledger/posting_engine.h"
#include "ledger/posting_run_parts.h"

#include "foundation/amounts.h"
#include "foundation/codepage.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/file_errors.h"
#include "foundation/file_lock.h"
#include "foundation/file_write.h"
#include "foundation/file_write_batch.h"
#include "foundation/files_texts.h"
#include "foundation/log.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/tables.h"
#include "foundation/text_file.h"
#include "foundation/texts.h"
#include "ledger/archive_vat_codes.h"
#include "ledger/balances.h"
#include "ledger/chart.h"
#include "ledger/chart_fields.h"
#include "ledger/control_file_write.h"
#include "ledger/debkred_postings.h"
#include "ledger/integrity.h"
#include "ledger/journal.h"
#include "ledger/ledger_texts.h"
#include "ledger/posting_count.h"
#include "ledger/voucher_register.h"
#include "sets/set_file_check.h"
#include "sets/set_files.h"
#include "sets/set_properties.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QtEndian>
#include <algorithm>
#include <limits>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <map>
#include <optional>

// The posting run: converting lines to records, checking them and writing them under the run
// marker. Finishing the files a run changes is in posting_run_files.cpp, the journal's questions
// before a run in posting_journal.cpp, the marker and the repair of a run cut short in
// posting_repair.cpp.

namespace kvist {

namespace bogfoering {

QString sti(const QString& mappe, const QString& navn) {
    return FilIMappe(AddBackslash(mappe), navn);
}

void status(const TBogfoeringsKontekst& k, const QString& tekst) {
    if (k.Statustekst) k.Statustekst(tekst);
}

void trin(const TBogfoeringsKontekst& k, const char* navn) {
    if (k.Trin) k.Trin(navn);
}

qint64 filStoerrelse(const QString& fil) {
    QFileInfo fi(fil);
    return fi.exists() ? fi.size() : -1;
}

QString postBeskrivelse(const TPostering& p) {
    return QStringLiteral("Løbenr. %1: %2, bilag %3, konto %4, %5 (%6)")
        .arg(p.Nr)
        .arg(DateToStr(p.Dato))
        .arg(p.Bilagsnr)
        .arg(static_cast<quint32>(p.Konto))
        .arg(FormatAmount(p.Beloeb), p.tekst());
}

// ---- Converting and checking -------------------------------------------------------------------

void kraevRegnskab(const TBogfoeringsKontekst& k) {
    if (!k.Egenskaber || !k.Tilstand)
        throw KvistError(
            QStringLiteral("Bogføringen kender ikke regnskabets egenskaber og status. Intet er bogført."));
}

TKonverteringsOpslag opslagFor(const TBogfoeringsKontekst& k) {
    kraevRegnskab(k);
    const RegnskabsEgenskaber& e = *k.Egenskaber;
    TKonverteringsOpslag o;
    o.Egenskaber = &e;
    o.Kontoplanen = k.Kontoplanen;
    o.IngenMoms = k.Tilstand->IngenMoms || e.IngenMoms();
    o.SamlekontoForDebKredNr = k.SamlekontoForDebKredNr;
    o.Salgsbilag = k.Salgsbilag;
    o.Koebsbilag = k.Koebsbilag;
    return o;
}

// Whether status.dat's posting count is one (HentAntalPoster then takes it as it is).
bool harAntalPoster(const NavnVaerdiListe& s) {
    QString tekst = s.vaerdi(txt::AntalPoster());
    while (tekst.endsWith(u' '))
        tekst.chop(1);
    qint64 antal = 0;
    return TryStrToInt64(tekst, antal);
}

// The posting count and the status keys a run builds on, as status.dat holds them now. Gives
// status.dat as read (none when it is missing), for the rest of the run: the set's lock keeps
// every other writer out of it until the run writes it.
std::optional<NavnVaerdiListe> genindlaesStatus(TBogfoeringsKontekst& k) {
    RegnskabsEgenskaber& e = *k.Egenskaber;
    const QString fil = sti(k.Mappe, kStatusFil);
    std::optional<NavnVaerdiListe> laest;
    if (QFile::exists(fil)) laest = NavnVaerdiListe::laes(fil);
    k.Tilstand->PosteringsAntal = laest ? HentAntalPoster(k.Mappe, *laest) : HentAntalPoster(k.Mappe);
    // A count that had to be counted was written into the file.
    if (!laest || !harAntalPoster(*laest)) {
        laest.reset();
        if (QFile::exists(fil)) laest = NavnVaerdiListe::laes(fil);
    }
    if (!laest) return laest;
    const NavnVaerdiListe& s = *laest;
    e.SidsteBF = s.vaerdi(QStringLiteral("SidsteBF"));
    e.FoersteDato = s.vaerdi(QStringLiteral("FoersteDato"));
    e.SidsteDato = s.vaerdi(QStringLiteral("SidsteDato"));
    if (s.indeks(QStringLiteral("Bilagsnr")) >= 0) e.Bilagsnr = s.vaerdi(QStringLiteral("Bilagsnr"));
    e.Id = static_cast<quint16>(TekstTilHeltal(s.vaerdi(QStringLiteral("Id")), 0));
    if (k.Kladde) {
        // The series' last number never goes back below what another run wrote.
        qint64 bs = 0;
        if (TryStrToInt64(s.vaerdi(SerieSidsteNrNoegle(k.Kladde->AktuelBilagsserie)), bs) &&
            bs > k.Kladde->SidsteBilagsnr)
            k.Kladde->SidsteBilagsnr = bs;
    }
    return laest;
}

// The balance of every account that is no sum account as the chart holds it: every run and every
// recomputation keeps it equal to the sum of the account's posting file (the journal check keeps
// every posting inside the period). An account whose balance cannot be read is summed from its file.
QHash<qint64, qint64> kontoplanSaldi(const QString& mappe) {
    QHash<qint64, qint64> saldi;
    const QString fil = KontoplanFil(mappe);
    if (!QFileInfo::exists(fil)) return saldi;
    const QStringList linjer = LaesKontoplanLinjer(fil);
    TKontoArray tabel;
    KontoArrayFraLinjer(linjer, QString(), tabel);
    qsizetype l = 0;
    for (const TKontoRaekke& r : tabel) {
        if (r[kaSumFra] != -1) continue;
        const QString nr = QString::number(r[kaKonto]);
        qsizetype j = l;
        while (j < linjer.size() && !linjer[j].startsWith(nr))
            ++j;
        std::optional<qint64> saldo;
        if (j < linjer.size()) {
            l = j;
            saldo = TryParseAmount(KontoplanFelter(linjer[j]).value(kfSaldo));
        }
        saldi.insert(r[kaKonto], saldo ? *saldo : KontoSaldiForSag(mappe, r[kaKonto], -1, 1e9, AlleSager).saldo2);
    }
    return saldi;
}

// The first line whose records cannot be added to the sums the set keeps of its postings: an
// account's balance, the run's VAT on an account, and the sums of balances that the chart's sum
// accounts, the year's result and the opening's check of the whole set make. Each account's sum
// is followed record by record, as its file is summed; the sums of balances are bounded by the
// sum of all positive and of all negative balances, which holds whatever accounts a sum takes
// and in whatever order. Gives the message naming the line, empty when every sum fits.
QString overloebsbesked(const QString& mappe, const TKonvertering& konv) {
    QHash<qint64, qint64> saldi = kontoplanSaldi(mappe);
    QHash<qint64, qint64> moms;
    __int128 positive = 0, negative = 0;
    for (const qint64 v : saldi)
        (v > 0 ? positive : negative) += v;
    constexpr qint64 Maks = std::numeric_limits<qint64>::max();
    const QString graense = FormatAmount(Maks);
    int samletLinje = 0; // the first line after which a sum of balances left the range
    for (size_t i = 0; i < konv.Poster.size(); ++i) {
        const TPostering& p = konv.Poster[i];
        const int linje = i < konv.Linjer.size() ? konv.Linjer[i] : 0;
        qint64& saldo = saldi[p.Konto];
        const qint64 foer = saldo;
        if (__builtin_add_overflow(saldo, p.Beloeb, &saldo))
            return QStringLiteral("Linje %1: Beløbet kan ikke bogføres, fordi saldoen på konto %2 så ville blive "
                                  "større end ±%3. Intet er bogført.")
                .arg(linje)
                .arg(p.Konto)
                .arg(graense);
        if (__builtin_add_overflow(moms[p.Konto], p.Moms, &moms[p.Konto]))
            return QStringLiteral("Linje %1: Beløbet kan ikke bogføres, fordi momsen på konto %2 så ville blive "
                                  "større end ±%3. Intet er bogført.")
                .arg(linje)
                .arg(p.Konto)
                .arg(graense);
        (foer > 0 ? positive : negative) -= foer;
        (saldo > 0 ? positive : negative) += saldo;
        if (samletLinje == 0 && (positive > Maks || negative < -static_cast<__int128>(Maks))) samletLinje = linje;
    }
    if (positive > Maks || negative < -static_cast<__int128>(Maks))
        return QStringLiteral("Linje %1: Beløbet kan ikke bogføres, fordi summen af regnskabets saldi så ville "
                              "blive større end ±%2. Intet er bogført.")
            .arg(samletLinje)
            .arg(graense);
    return {};
}

// The records of a run sum to nothing; the difference when they do not (clamped to the amount
// range for the message).
std::optional<qint64> difference(const TKonvertering& konv) {
    __int128 sum = 0;
    for (const TPostering& p : konv.Poster)
        sum += p.Beloeb;
    if (sum == 0) return std::nullopt;
    constexpr qint64 Maks = std::numeric_limits<qint64>::max();
    return sum > Maks ? Maks : (sum < -static_cast<__int128>(Maks) ? -Maks : static_cast<qint64>(sum));
}

// ---- Status ------------------------------------------------------------------------------------

// The posting labels widened by a writing (as OpdaterBogfoeringsinfo, without touching a file).
struct Postetiketter {
    QString sidsteBF, foersteDato, sidsteDato, bilagsnr;
};

Postetiketter efterInfo(const TBogfoeringsinfo& info, const RegnskabsEgenskaber& e, int serie) {
    Postetiketter p{FloatToStr(Now()), e.FoersteDato, e.SidsteDato, e.Bilagsnr};
    double d = 0;
    if (info.FoersteDato > 0 &&
        (p.foersteDato.isEmpty() || !TryStrToFloat(p.foersteDato, d) || d > info.FoersteDato))
        p.foersteDato = FloatToStr(info.FoersteDato);
    if (info.SidsteDato > 0 && (p.sidsteDato.isEmpty() || !TryStrToFloat(p.sidsteDato, d) || d < info.SidsteDato))
        p.sidsteDato = FloatToStr(info.SidsteDato);
    if (info.SidsteBilagsnr != 0 && serie == 1) p.bilagsnr = QString::number(info.SidsteBilagsnr);
    return p;
}

// The status keys of a completed run, from what the writing gave.
using StatusEfterFn = std::function<NoegleVaerdier(const TBogfoeringsinfo& info, qint64 antalEfter)>;

void gendanStatus(const QString& mappe, const Markoer& m) {
    if (m.statusFandtes) NavnVaerdiListe(m.statusFoer).gem(sti(mappe, kStatusFil));
}

// A file the run appends to that cannot be written: a link, no regular file, or write-protected.
// Looked at without opening it. Gives the message, empty when it can be written (or is missing).
QString kanIkkeTilfoejes(const QString& fil) {
    const QFileInfo fi(fil);
    if (!fi.exists() && !fi.isSymLink()) return {};
    if (fi.isSymLink())
        return txt::Udfyld(txt::FilenErEtLink(), {QDir::toNativeSeparators(fil)}) + QStringLiteral(" Intet er bogført.");
    if (!fi.isFile() || !fi.isWritable())
        return QStringLiteral("Filen %1 kan ikke skrives. Intet er bogført.").arg(QDir::toNativeSeparators(fil));
    return {};
}

// Converts lines for a writing of records: with the debtor/creditor part on, numbered on from the
// posting count. False (its message shown) when the conversion failed.
bool konverter(const QStringList& linjer, TKonvertering& konv, quint32 startNr, TBogfoeringsKontekst& k) {
    TKonverteringsOpslag o = opslagFor(k);
    if (k.Statustekst)
        o.VisLinje = [&k](int i) {
            if (i % 256 == 0) k.Statustekst(QString::number(i));
        };
    return LinjerTilPosteringer(linjer, konv, startNr, true, o, k.Svarer);
}

// What must hold of converted records before any of them is written: they balance, and every sum
// they go into stays in range. False with the message shown (and in fejl).
bool tjekKonvertering(const TKonvertering& konv, TBogfoeringsKontekst& k, QString& fejl, const QString& titel) {
    if (const std::optional<qint64> diff = difference(konv)) {
        fejl = QStringLiteral("Posteringerne balancerer ikke. Difference: %1. Intet er bogført.").arg(FormatAmount(*diff));
        k.Svarer.Besked(fejl, titel, MB_OK | MB_ICONERROR);
        return false;
    }
    fejl = overloebsbesked(k.Mappe, konv);
    if (!fejl.isEmpty()) {
        k.Svarer.Besked(fejl, titel, MB_OK | MB_ICONERROR);
        return false;
    }
    return true;
}

// The message of a run stopped by a record that could not be written: what stays as it was, which
// of the run's records were written, which other files were not, and what the next opening offers.
QString afbrudtKoerselTekst(const TSkrivResultat& res, bool debKredFejl, bool arkivFejl, bool registerFejl,
                            const QString& registerfil) {
    QString tekst =
        QStringLiteral("Bogføringen blev standset, fordi en post ikke kunne skrives:\r\n%1\r\n\r\n"
                       "Kassekladden er ikke bogført og står uændret, og regnskabets status er "
                       "ikke ændret. ")
            .arg(res.fejl);
    if (res.skrevne.empty())
        tekst += QStringLiteral("Ingen af kørslens %1 posteringer blev skrevet.").arg(res.antal);
    else {
        tekst += QStringLiteral("Disse %1 af kørslens %2 posteringer nåede at blive skrevet:")
                     .arg(res.skrevne.size())
                     .arg(res.antal);
        for (const TPostering& p : res.skrevne)
            tekst += QStringLiteral("\r\n") + postBeskrivelse(p);
    }
    if (debKredFejl)
        tekst += QStringLiteral("\r\nDebitor-/kreditorposterne i %1 blev ikke skrevet.")
                     .arg(kDebKredPosteringer);
    if (arkivFejl)
        tekst += QStringLiteral("\r\nKassekladdens linjer blev ikke skrevet i %1.").arg(kKladdeArkiv);
    if (registerFejl)
        tekst += QStringLiteral("\r\nKassekladdens bilagsnumre blev ikke skrevet i %1.").arg(registerfil);
    tekst += QStringLiteral(
        "\r\n\r\nNæste gang regnskabet åbnes, eller der bogføres, tilbydes det at fjerne de "
        "skrevne posteringer igen, så kassekladden kan bogføres på ny.");
    return tekst;
}

// Writes converted records (numbered from foer + 1, checked by tjekKonvertering) under the marker
// m: step 1 names every file appended to with its size, step 2 holds what finishing the run needs.
// The appended files are synced together before step 2 is written. foerMarkoer is called after the
// last check, right before the marker is written.
TSkrivResultat skrivPoster(TKonvertering& konv, qint64 foer, const QStringList& linjer, TBogfoeringsinfo& info,
                           TBogfoeringsKontekst& k, Markoer& m, const StatusEfterFn& statusEfter,
                           const std::function<void()>& foerMarkoer = {}) {
    TSkrivResultat res;
    info = TBogfoeringsinfo{};
    kraevRegnskab(k);
    RegnskabsTilstand& t = *k.Tilstand;
    t.PosteringsAntal = foer;
    m.antalFoer = foer;
    res.konverteret = true;
    res.antal = static_cast<int>(konv.Poster.size());
    std::optional<TArkivMomskoder> arkivMomskoder; // the VAT codes of the archive after the run
    TBogfoeringsinfo udfald;
    for (const TPostering& p : konv.Poster) {
        if (udfald.FoersteDato == 0 || udfald.FoersteDato > p.Dato) udfald.FoersteDato = p.Dato;
        if (udfald.SidsteDato == 0 || udfald.SidsteDato < p.Dato) udfald.SidsteDato = p.Dato;
        if (p.Bilagsnr > 0 && p.Bilagsnr > udfald.SidsteBilagsnr) udfald.SidsteBilagsnr = p.Bilagsnr;
    }

    // Step 1 before the first append: every file the run appends to, with its size.
    m.trin = 1;
    m.antalPoster = res.antal;
    m.filer.clear();
    {
        QSet<quint32> set;
        for (const TPostering& p : konv.Poster) {
            const quint32 konto = static_cast<quint32>(p.Konto);
            if (set.contains(konto > 99999 ? 0 : konto)) continue;
            set.insert(konto > 99999 ? 0 : konto);
            const QString fil = PosteringsfilNavn(konto, k.Mappe);
            m.filer.emplace_back(QFileInfo(fil).fileName(), filStoerrelse(fil));
        }
        if ((!konv.DebKred.empty() || !m.bilagDebKred.empty()) && !set.contains(0))
            m.filer.emplace_back(kDebKredPosteringer, filStoerrelse(sti(k.Mappe, kDebKredPosteringer)));
        if (!m.kladdefil.isEmpty()) {
            const QString arkiv = sti(k.Mappe, kKladdeArkiv);
            try {
                gleatArkiv(arkiv);
            } catch (const KvistError& fejl) {
                res.fejl = fejl.message();
                k.Svarer.Besked(fejl.message() + txt::IntetErBogfoertAfsnit(), txt::Fejl(),
                                MB_OK | MB_ICONERROR);
                return res;
            }
            arkivMomskoder = momskoderEfterKoersel(k.Mappe, m.statusFoer, linjer);
            m.filer.emplace_back(kKladdeArkiv, filStoerrelse(arkiv));
        }
        if (!m.registerNye.bytes.isEmpty())
            m.filer.emplace_back(m.registerNye.fil, filStoerrelse(sti(k.Mappe, m.registerNye.fil)));
    }
    // A file that cannot take the records stops the run before anything is written.
    for (const auto& fil : m.filer) {
        res.fejl = kanIkkeTilfoejes(sti(k.Mappe, fil.first));
        if (!res.fejl.isEmpty()) {
            k.Svarer.Besked(res.fejl, txt::Fejl(), MB_OK | MB_ICONERROR);
            return res;
        }
    }
    try {
        if (foerMarkoer) foerMarkoer();
        skrivMarkoer(k.Mappe, m);
    } catch (const KvistError& fejl) {
        res.fejl = fejl.message();
        k.Svarer.Besked(fejl.message() + txt::IntetErBogfoertAfsnit(), txt::Fejl(),
                        MB_OK | MB_ICONERROR);
        return res;
    }
    trin(k, "markoer");

    // One open file per posting file for the whole batch; each file appended to is kept for the
    // sync below while still open.
    TSamletSkrivning tilfoejede;
    const std::vector<size_t> skrevne = TilfoejPosteringer(konv.Poster, k.Mappe, k.Svarer, &res.fejl, &tilfoejede);
    res.skrevne.reserve(skrevne.size());
    for (size_t i : skrevne)
        res.skrevne.push_back(konv.Poster[i]);
    bool debKredFejl = false;
    if (res.skrevne.size() == konv.Poster.size() && (!konv.DebKred.empty() || !m.bilagDebKred.empty())) {
        try {
            TPosteringsListe alle = konv.DebKred;
            alle.insert(alle.end(), m.bilagDebKred.begin(), m.bilagDebKred.end());
            TilfoejDebKredPosteringer(k.Mappe, alle, &tilfoejede);
        } catch (const KvistError& fejl) {
            res.fejl = fejl.message();
            debKredFejl = true;
        }
    }
    // The journal's lines go at the end of the archive, still under step 1: a run cut short here is
    // taken back whole.
    bool arkivFejl = false;
    if (res.skrevne.size() == konv.Poster.size() && !debKredFejl && !m.kladdefil.isEmpty()) {
        trin(k, "poster");
        const QByteArray bytes = TekstfilBytes(linjer);
        try {
            tilfoejBytes(sti(k.Mappe, kKladdeArkiv), bytes, &tilfoejede);
            m.arkivNye = bytes.size();
        } catch (const KvistError& fejl) {
            res.fejl = fejl.message();
            arkivFejl = true;
        }
    }
    // The new voucher numbers are appended the same way.
    bool registerFejl = false;
    if (res.skrevne.size() == konv.Poster.size() && !debKredFejl && !arkivFejl && !m.registerNye.bytes.isEmpty()) {
        trin(k, "bilagsnr");
        try {
            tilfoejBytes(sti(k.Mappe, m.registerNye.fil), m.registerNye.bytes, &tilfoejede);
        } catch (const KvistError& fejl) {
            res.fejl = fejl.message();
            registerFejl = true;
        }
    }
    // Everything appended reaches the disk before step 2 says it is there.
    bool synkFejl = false;
    if (res.skrevne.size() == konv.Poster.size() && !debKredFejl && !arkivFejl && !registerFejl) {
        try {
            for (const auto& fil : m.filer)
                tilfoejede.noter(sti(k.Mappe, fil.first));
            tilfoejede.synk();
        } catch (const KvistError& fejl) {
            res.fejl = fejl.message();
            synkFejl = true;
        }
    }
    if (res.skrevne.size() != konv.Poster.size() || debKredFejl || arkivFejl || registerFejl || synkFejl) {
        // Stopped: the records written stay, the journal and the status stay as they were, and the
        // marker stays so the next opening (or posting) can take the records back.
        t.PosteringsAntal = foer;
        const QString tekst = afbrudtKoerselTekst(res, debKredFejl, arkivFejl, registerFejl, m.registerNye.fil);
        LogFejl(
            QStringLiteral("bogføring: %1 af %2 posteringer skrevet").arg(res.skrevne.size()).arg(res.antal));
        k.Svarer.MessageBoxXL(tekst, QStringLiteral("Bogføringen blev afbrudt"), txt::OK(), QString());
        return res;
    }
    t.PosteringsAntal = foer + res.antal;
    info = udfald;
    res.debKredSkrevet = true;
    trin(k, "arkiv");

    // Step 2: every record is in place; the marker now holds what the rest of the run writes, so
    // the repair finishes it exactly as the run would have.
    m.trin = 2;
    m.statusEfter = statusEfter(info, t.PosteringsAntal);
    // The debtor/creditor file as the run leaves it: the next opening tells a file cut or emptied
    // since from one the run made longer.
    const QString debKredKontrol = FilkontrolVaerdi(sti(k.Mappe, kDebKredPosteringer));
    if (!debKredKontrol.isEmpty()) m.statusEfter.emplace_back(FilkontrolNoegle(kDebKredPosteringer), debKredKontrol);
    // The VAT codes the archive's lines use, so the opening need not read the archive for them.
    // The archive is whole now: its size goes with them, so a run that does not keep them is seen.
    if (arkivMomskoder)
        for (auto& noegle : ArkivMomskodeNoegler(*arkivMomskoder, filStoerrelse(sti(k.Mappe, kKladdeArkiv))))
            m.statusEfter.push_back(std::move(noegle));
    try {
        skrivMarkoer(k.Mappe, m);
    } catch (const KvistError&) {
        // The records are all in place; the marker of step 1 then takes them back at the next
        // opening, which leaves the journal to be posted again. Better to stop here.
        t.PosteringsAntal = foer;
        info = TBogfoeringsinfo{};
        res.fejl = QStringLiteral("Bogføringsmarkøren kunne ikke opdateres. Bogføringen tages tilbage, næste "
                                  "gang regnskabet åbnes, eller der bogføres.");
        k.Svarer.Besked(res.fejl, txt::Fejl(), MB_OK | MB_ICONERROR);
        return res;
    }

    // Every record is written: now the card balances, the settlements and the case totals.
    if (k.OpdaterKortSaldo)
        for (const TPostering& p : konv.DebKred)
            k.OpdaterKortSaldo(static_cast<quint32>(p.Konto), p.Beloeb);
    if (konv.BilagUdlignet) {
        UdfoerUdligninger(konv.Udligninger, k.Salgsbilag, k.Koebsbilag);
    }
    if (k.TilfoejSagsbevaegelse)
        for (const TSagsbevaegelse& s : konv.Sagsbevaegelser)
            k.TilfoejSagsbevaegelse(s.Sag, s.Beloeb);
    res.ok = true;
    res.bilagUdlignet = konv.BilagUdlignet;
    res.info = info;
    return res;
}

// kendt: status.dat as genindlaesStatus read it.
Markoer nyMarkoer(const TBogfoeringsKontekst& k, const QString& kladdefil,
                  const std::optional<NavnVaerdiListe>* kendt = nullptr) {
    Markoer m;
    m.kladdefil = kladdefil;
    m.tidspunkt = Now();
    m.slutDato = k.Egenskaber ? k.Egenskaber->Slut : 0;
    m.serie = k.Kladde ? k.Kladde->AktuelBilagsserie : 1;
    if (kendt) {
        m.statusFandtes = kendt->has_value();
        if (m.statusFandtes) m.statusFoer = (*kendt)->linjer();
        return m;
    }
    const QString status = sti(k.Mappe, kStatusFil);
    m.statusFandtes = QFile::exists(status);
    if (m.statusFandtes) m.statusFoer = LaesTekstfil(status);
    return m;
}

// ---- The journal's run ---------------------------------------------------------------------------

bool ForberedKladdekoersel(TBogfoeringsKontekst& k, TKladdekoersel& koersel) {
    TKladde& kl = *k.Kladde;
    kraevRegnskab(k);
    // The journal is converted once, before anything is touched: its lines numbered with the line
    // Ids they are posted with (the counter is written with the run's status), then the records,
    // numbered on from the posting count. The same records are checked here and written by
    // SkrivKladdekoersel. Whatever checked the journal before, a journal that does not balance, or
    // whose amounts would take a sum of the set out of range, is never posted.
    // status.dat read once for the line-Id counter and the posting count.
    std::optional<NavnVaerdiListe>& statusNu = koersel.statusNu;
    statusNu.reset();
    if (QDir::cleanPath(kl.RegnskabsMappe) == QDir::cleanPath(k.Mappe)) {
        try {
            const QString fil = sti(k.Mappe, kStatusFil);
            statusNu = QFile::exists(fil) ? NavnVaerdiListe::laes(fil) : NavnVaerdiListe();
            if (!harAntalPoster(*statusNu)) statusNu.reset();
        } catch (const KvistError&) {
            statusNu.reset();
        }
    }
    koersel.idTaeller =
        TekstTilHeltal(statusNu ? statusNu->vaerdi(QStringLiteral("Id")) : kl.StatusVaerdi(QStringLiteral("Id")), 0) &
        0xFFFF;
    koersel.idFoer = koersel.idTaeller;
    {
        QString linjefejl;
        if (!kl.KladdeTilBogfoeringslinjer(koersel.linjer, kl.Bogfoeringsmaade(), koersel.idTaeller, linjefejl)) {
            k.Svarer.Besked(linjefejl, txt::Fejl(), MB_OK | MB_ICONERROR);
            return false;
        }
    }
    koersel.foer = statusNu ? HentAntalPoster(k.Mappe, *statusNu) : HentAntalPoster(k.Mappe);
    if (!konverter(koersel.linjer, koersel.konv, static_cast<quint32>(koersel.foer), k)) return false;
    if (const std::optional<qint64> diff = difference(koersel.konv)) {
        k.Svarer.Besked(QStringLiteral("Kassekladden balancerer ikke og kan ikke bogføres. Difference: %1")
                            .arg(FormatAmount(*diff)),
                        kBogfoer, MB_OK | MB_ICONERROR);
        return false;
    }
    if (const QString fejl = overloebsbesked(k.Mappe, koersel.konv); !fejl.isEmpty()) {
        k.Svarer.Besked(fejl, kBogfoer, MB_OK | MB_ICONERROR);
        if (k.VisFejllinjer) k.VisFejllinjer(fejl);
        return false;
    }
    // The records were read for damage when the set was opened; the run looks only at what it can
    // see without reading them, so its cost stays with the journal.
    return TjekRegnskab(k.Mappe, false, k.Svarer, Skadesoegning::Stoerrelser);
}

bool SkrivKladdekoersel(TBogfoeringsKontekst& k, TKladdekoersel& koersel) {
    TKladde& kl = *k.Kladde;
    kraevRegnskab(k);
    RegnskabsEgenskaber& e = *k.Egenskaber;
    RegnskabsTilstand& t = *k.Tilstand;
    const QStringList& linjer = koersel.linjer;
    TKonvertering& konv = koersel.konv;
    qint64& foer = koersel.foer;
    const int idFoer = koersel.idFoer;
    const int idTaeller = koersel.idTaeller;
    if (k.Timeglas) k.Timeglas(true);
    status(k, QStringLiteral("Bogfører kassekladden..."));
    // The status as the files hold it now, not as it was read when the set was opened: another run
    // (or a repair) may have changed it since.
    const std::optional<NavnVaerdiListe> statusfil = genindlaesStatus(k);
    // A count changed since the conversion (a repair of the integrity check) moves the serials.
    if (t.PosteringsAntal != foer) {
        const quint32 flyt = static_cast<quint32>(t.PosteringsAntal - foer);
        for (TPostering& p : konv.Poster)
            p.Nr += flyt;
        for (TPostering& p : konv.DebKred)
            p.Nr += flyt;
        foer = t.PosteringsAntal;
    }
    e.Id = static_cast<quint16>(idTaeller);
    const QString kladdefil = kl.AktuelKladdefil;
    Markoer m = nyMarkoer(k, kladdefil, &statusfil);
    trin(k, "forberedt");

    // What the completed run writes into status.dat, fixed before the first record is written. The
    // line-Id counter comes first when it moved, where numbering the lines used to put it.
    const int serie = kl.AktuelBilagsserie;
    const int sidste = kl.AntalLinjer();
    const QString afstemKonto = kl.Celle(kl.Kol().Afstem, sidste);
    const QString postDato = kl.Celle(KladdeKolDato, sidste);
    Postetiketter etiketter;
    qint64 kladdensSidste = kl.SidsteBilagsnr;
    auto statusEfter = [&](const TBogfoeringsinfo& inf, qint64 antal) {
        qint64 bogfoert = 0;
        if (!TryStrToInt64(statusfil ? statusfil->vaerdi(SerieBogfoertNrNoegle(serie)) : QString(),
                           bogfoert))
            bogfoert = 0;
        if (bogfoert < static_cast<qint64>(inf.SidsteBilagsnr)) kladdensSidste = inf.SidsteBilagsnr;
        etiketter = efterInfo(inf, e, serie);
        NoegleVaerdier s;
        if (idTaeller != idFoer) s.emplace_back(QStringLiteral("Id"), QString::number(e.Id));
        if (inf.SidsteBilagsnr != 0)
            s.emplace_back(SerieBogfoertNrNoegle(serie), QString::number(inf.SidsteBilagsnr));
        s.emplace_back(QStringLiteral("SidsteBF"), etiketter.sidsteBF);
        s.emplace_back(QStringLiteral("FoersteDato"), etiketter.foersteDato);
        s.emplace_back(QStringLiteral("SidsteDato"), etiketter.sidsteDato);
        s.emplace_back(QStringLiteral("Bilagsnr"), etiketter.bilagsnr);
        s.emplace_back(SerieSidsteNrNoegle(serie), QString::number(kladdensSidste));
        s.emplace_back(QStringLiteral("Id"), QString::number(e.Id));
        s.emplace_back(txt::AntalPoster(), QString::number(antal));
        s.emplace_back(QStringLiteral("AfstemKonto"), afstemKonto);
        s.emplace_back(QStringLiteral("PostDato"), postDato);
        return s;
    };

    TBogfoeringsinfo info;
    TSkrivResultat res;
    try {
        m.registerNye = BilagsnrTilRegister(k.Mappe, KladdensBilagsnr(kl));
        res = skrivPoster(konv, foer, linjer, info, k, m, statusEfter);
    } catch (...) {
        if (m.trin == 0) e.Id = static_cast<quint16>(idFoer);
        throw;
    }
    if (!res.ok || !(info.FoersteDato > 0)) {
        // Nothing is posted: the line-Id counter stays where status.dat has it. Records may be
        // written: the marker stays for the repair.
        e.Id = static_cast<quint16>(idFoer);
        if (k.Timeglas) k.Timeglas(false);
        return false;
    }
    trin(k, "skrevet");
    // The journal's printout is made now, while the journal still holds the lines posted.
    std::function<void()> udskrivKladde;
    bool serieBrugtOp = false; // the fresh line got no voucher number: told when the run is done
    if (k.Kladdeudskrift) udskrivKladde = k.Kladdeudskrift();

    try {
        // The files written whole from here on reach the disk together, before the marker goes: a
        // machine that stops before that is finished from the marker like a run killed.
        TSamletSkrivning samlet;
        if (kl.Aendret()) samlet.skrivHel(kl.KladdeSti(kladdefil), TekstfilBytes(linjer));
        trin(k, "arkiveret");
        toemKladdefil(k.Mappe, kladdefil, &samlet);
        trin(k, "kladdefil");

        status(k, QStringLiteral("Opdaterer statusoplysninger..."));
        kl.SidsteBilagsnr = kladdensSidste;
        e.SidsteBF = etiketter.sidsteBF;
        e.FoersteDato = etiketter.foersteDato;
        e.SidsteDato = etiketter.sidsteDato;
        e.Bilagsnr = etiketter.bilagsnr;
        e.AfstemKonto = afstemKonto;
        e.PostDato = postDato;
        // Read again: what the run told its callers (case totals and the like) may have written keys.
        skrivStatusnoegler(k.Mappe, m.statusEfter, &samlet);
        trin(k, "status");
        // The waiting voucher numbers are merged in now and then. They are safe where they are, so
        // a merge that fails is logged and tried again after a later run.
        try {
            FletVentendeBilagsnrVedBehov(k.Mappe);
        } catch (const KvistError& fejl) {
            LogFejl(fejl.message());
        }
        trin(k, "register");

        kl.ToemKladde();
        kl.SidsteBilagsnr = kl.SidsteBilagsnrISerie(serie, false);
        const std::optional<qint64> nytBilag = kl.NytBilagsnr();
        serieBrugtOp = !nytBilag;
        kl.SaetCelle(KladdeKolBilag, 1, nytBilag ? QString::number(*nytBilag) : QString());
        if (!nytBilag) kl.RedigeretBilagsnr = 0;
        kl.OpdaterLinjeOpsummering(1);
        kl.SaetAendret(false);
        status(k, QStringLiteral("Opdaterer oversigt over afstemningskonti..."));
        if (k.AfstemningskontiBogfoert) k.AfstemningskontiBogfoert();
        trin(k, "kladde");

        status(k, QStringLiteral("Opdaterer saldi på konti..."));
        // The chart as written is read from its bytes, not from the file again.
        const std::optional<QByteArray> kontoplanBytes = opdaterSaldiEfterKoersel(k.Mappe, e.Slut, res.skrevne, samlet);
        const QStringList kontoplanLinjer =
            kontoplanBytes ? NavnVaerdiListe::fraBytes(*kontoplanBytes).linjer() : QStringList();
        if (k.Kontoplanen) {
            if (kontoplanBytes)
                k.Kontoplanen->indlaesLinjer(kontoplanLinjer);
            else
                k.Kontoplanen->indlaes(sti(k.Mappe, QStringLiteral("kontoplan.dat")));
        }
        if (k.KontoplanGenindlaest) k.KontoplanGenindlaest();
        trin(k, "saldi");

        if (res.bilagUdlignet) {
            status(k, QStringLiteral("Opdaterer fakturaer..."));
            if (k.Salgsbilag)
                samlet.skrivHel(sti(k.Mappe, QStringLiteral("fakturaer_s.dat")), FakturafilBytes(*k.Salgsbilag));
            if (k.Koebsbilag)
                samlet.skrivHel(sti(k.Mappe, QStringLiteral("fakturaer_k.dat")), FakturafilBytes(*k.Koebsbilag));
            if (k.FakturaerOpdateret) k.FakturaerOpdateret();
        }
        status(k, QStringLiteral("Opdaterer Overblik..."));
        if (k.OpdaterOversigt) k.OpdaterOversigt();
        status(k, QStringLiteral("Opdaterer kontroloplysninger..."));
        TKontoArray konti;
        if (kontoplanBytes) KontoArrayFraLinjer(kontoplanLinjer, QString(), konti);
        samlet.skrivHel(FilIMappe(AddBackslash(k.Mappe), kKontrolFil),
                        KontrolfilBytes(k.Mappe, k.Adgangskode, kontoplanBytes ? &konti : nullptr));
        trin(k, "kontrolfil");
        samlet.synk();
        fjernMarkoer(k.Mappe);
    } catch (const KvistError& fejl) {
        // Every record is in its file; what is left is finished from the marker, at the next
        // opening or before the next posting. The journal is posted: it must not stay to be posted
        // again.
        kl.ToemKladde();
        kl.SaetAendret(false);
        if (k.Timeglas) k.Timeglas(false);
        status(k, QString());
        k.Svarer.Besked(
            QStringLiteral("Posteringerne er bogført, men bogføringen kunne ikke gøres færdig:\r\n%1\r\n\r\n"
                           "Resten gøres færdigt, næste gang regnskabet åbnes, eller der bogføres.")
                .arg(fejl.message()),
            txt::Fejl(), MB_OK | MB_ICONERROR);
        return false;
    }
    if (k.Timeglas) k.Timeglas(false);
    status(k, QString());
    if (udskrivKladde) udskrivKladde();
    if (serieBrugtOp)
        k.Svarer.Besked(kl.BilagsserieBrugtOpBesked(), TKladde::BilagsserieBrugtOpTitel(), MB_OK | MB_ICONINFORMATION);
    return true;
}


// The lines converted and checked for a writing of records, numbered on from the count the set's
// files hold now (another run may have posted since the set was read). False (the message shown,
// and in res) when they cannot be written.
bool konverterTilSkrivning(const QStringList& linjer, TBogfoeringsKontekst& k, TKonvertering& konv, qint64& foer,
                           TSkrivResultat& res) {
    foer = HentAntalPoster(k.Mappe);
    k.Tilstand->PosteringsAntal = foer;
    if (!konverter(linjer, konv, static_cast<quint32>(foer), k)) return false;
    // Double entry and sums in range, whatever checked the lines before.
    return tjekKonvertering(konv, k, res.fejl, txt::Fejl());
}

} // namespace bogfoering

void OpdaterBogfoeringsinfo(const TBogfoeringsinfo& info, RegnskabsEgenskaber& e, const QString& mappe,
                            int serie) {
    using namespace bogfoering;
    const Postetiketter p = efterInfo(info, e, serie);
    e.SidsteBF = p.sidsteBF;
    e.FoersteDato = p.foersteDato;
    e.SidsteDato = p.sidsteDato;
    e.Bilagsnr = p.bilagsnr;
    if (info.SidsteBilagsnr != 0)
        SkrivStatusVaerdiIMappe(mappe, SerieBogfoertNrNoegle(serie),
                                QString::number(info.SidsteBilagsnr));
}

void SkrivStatusEfterBogfoering(const QString& mappe, const RegnskabsEgenskaber& e, bool medBilagsnr,
                                int serie, qint64 sidsteBilagsnr, qint64 posteringsAntal) {
    using namespace bogfoering;
    NoegleVaerdier s{{QStringLiteral("SidsteBF"), e.SidsteBF},
                     {QStringLiteral("FoersteDato"), e.FoersteDato},
                     {QStringLiteral("SidsteDato"), e.SidsteDato}};
    if (medBilagsnr) {
        s.emplace_back(QStringLiteral("Bilagsnr"), e.Bilagsnr);
        s.emplace_back(SerieSidsteNrNoegle(serie), QString::number(sidsteBilagsnr));
    }
    s.emplace_back(QStringLiteral("Id"), QString::number(e.Id));
    s.emplace_back(txt::AntalPoster(), QString::number(posteringsAntal));
    s.emplace_back(QStringLiteral("AfstemKonto"), e.AfstemKonto);
    s.emplace_back(QStringLiteral("PostDato"), e.PostDato);
    skrivStatusnoegler(mappe, s);
}

TSkrivResultat SkrivPosteringer(const QStringList& linjer, TBogfoeringsinfo& info, TBogfoeringsKontekst& k,
                                const QString& kladdefil) {
    using namespace bogfoering;
    kraevRegnskab(k);
    info = TBogfoeringsinfo{};
    TSkrivResultat res;
    TKonvertering konv;
    qint64 foer = 0;
    if (!konverterTilSkrivning(linjer, k, konv, foer, res)) return res;
    Markoer m = nyMarkoer(k, kladdefil);
    return skrivPoster(konv, foer, linjer, info, k, m, [](const TBogfoeringsinfo&, qint64 antal) {
        return NoegleVaerdier{{txt::AntalPoster(), QString::number(antal)}};
    });
}

TSkrivResultat SkrivBilagsposteringer(const QStringList& linjer, TBogfoeringsinfo& info, TBogfoeringsKontekst& k,
                                      const TBilagsTillaeg& tillaeg) {
    using namespace bogfoering;
    kraevRegnskab(k);
    Markoer m = nyMarkoer(k, QString());
    m.bilagDebKred = tillaeg.DebKred;
    for (const auto& [fil, rec] : tillaeg.Bilag) {
        if (!bilagsfil(fil)) throw KvistError(QStringLiteral("Bilagsfilen \"%1\" er ukendt.").arg(fil));
        m.bilag.emplace_back(fil, rec.tilBytes());
    }
    info = TBogfoeringsinfo{};
    TSkrivResultat res;
    TKonvertering konv;
    qint64 foer = 0;
    if (!konverterTilSkrivning(linjer, k, konv, foer, res)) return res;
    const NoegleVaerdier noegler(tillaeg.Status.begin(), tillaeg.Status.end());
    return skrivPoster(
        konv, foer, linjer, info, k, m,
        [noegler](const TBogfoeringsinfo&, qint64 antal) {
            NoegleVaerdier s = noegler;
            s.emplace_back(txt::AntalPoster(), QString::number(antal));
            return s;
        },
        tillaeg.FoerSkrivning);
}

void FuldfoerBilagsskrivning(TBogfoeringsKontekst& k, const TSkrivResultat& res, const TBilagsTillaeg& tillaeg,
                             const std::function<void()>& gemKort) {
    using namespace bogfoering;
    kraevRegnskab(k);
    NoegleVaerdier s(tillaeg.Status.begin(), tillaeg.Status.end());
    s.emplace_back(txt::AntalPoster(), QString::number(k.Tilstand->PosteringsAntal));
    const QString debKredKontrol = FilkontrolVaerdi(sti(k.Mappe, kDebKredPosteringer));
    if (!debKredKontrol.isEmpty()) s.emplace_back(FilkontrolNoegle(kDebKredPosteringer), debKredKontrol);
    skrivStatusnoegler(k.Mappe, s);
    trin(k, "bilagstatus");
    skrivBilagIPlads(k.Mappe, tillaeg);
    trin(k, "bilagsfiler");
    if (gemKort) gemKort();
    trin(k, "kort");
    {
        TSamletSkrivning saldi;
        opdaterSaldiEfterKoersel(k.Mappe, k.Egenskaber->Slut, res.skrevne, saldi);
        saldi.synk();
    }
    if (k.Kontoplanen) k.Kontoplanen->indlaes(sti(k.Mappe, QStringLiteral("kontoplan.dat")));
    if (k.KontoplanGenindlaest) k.KontoplanGenindlaest();
    trin(k, "saldi");
    SkrivKontrolfil(k.Mappe, k.Adgangskode);
    trin(k, "kontrolfil");
    fjernMarkoer(k.Mappe);
}

} // namespace kvist
