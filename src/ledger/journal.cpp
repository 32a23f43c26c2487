/*
 * Holds a journal being typed as a grid of texts, with row 0 for the titles, and keeps beside it
 * one computed digest for each line: day, account, counter account, amount and VAT. Edits change
 * the grid first and then refresh the digests, from which the journal's difference is summed and
 * the next voucher number chosen. The changed mark drives the question about saving before another
 * journal replaces the lines. Voucher numbers run in series, whose last number is held in memory
 * for the current series and otherwise read from the set's status values or worked out from the
 * journals.
 */
#include "ledger/journal.h"

#include <QCollator>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <limits>
#include <unistd.h>

#include "foundation/amounts.h"
#include "foundation/codepage.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/file_errors.h"
#include "foundation/file_write.h"
#include "foundation/files_texts.h"
#include "foundation/log.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/tables.h"
#include "foundation/text_file.h"
#include "foundation/texts.h"
#include "foundation/user_names.h"
#include "ledger/ledger_texts.h"
#include "platform/reg_ini.h"
#include "sets/set_files.h"

namespace kvist {

namespace {

// kStandard is the name shown in the choice and kStandardFil the file behind it. The two do not
// follow from each other as with the ".kla" journals, so code going from name to file or back has
// to treat this pair apart.
const QString kStandard = txt::StandardKladde();
const QString kStandardFil = QStringLiteral("kladde.dat");

// Ten-thousandths of a typed amount, or nothing when it does not fit 64 bits.
bool passerI64(const QString& tekst) {
    const QString ren = NormalizeDecimalText(tekst);
    // An empty text and a text that is no number both count as fitting, as they give no amount
    // that could overflow.
    if (ren.isEmpty()) return true;
    double v = 0;
    if (!TryStrToFloat(ren, v)) return true; // not a number: ParseAmount4 gives 0
    const long double t = static_cast<long double>(v) * 10000.0L;
    // The strict comparison keeps both ends out, so an accepted amount can also have its sign
    // turned without overflow. For example 922337203685478 becomes 9223372036854780000
    // ten-thousandths and is refused.
    return std::fabs(t) < 9223372036854775807.0L;
}

} // namespace

// The same cells stand in columns 4 to 8 in both layouts, only in another order, so rows filled
// under one layout cannot be read under the other. Modes other than optAfstem share the second
// layout.
KladdeKolonner KladdeKolonner::For(int mode) {
    if (mode == optAfstem) return {4, 5, 6, 7, 8};
    return {8, 6, 7, 4, 5};
}

TKladdeIndstillinger TKladdeIndstillinger::Laes(const TRegIni& regIni) {
    TKladdeIndstillinger s;
    const QString start = QStringLiteral("Start");
    const qint64 layout = regIni.readInteger(start, QStringLiteral("Kladdelayout"), 2);
    // A stored value outside 0..2 ticks no mode button; the dialog then answers 0.
    s.Kladdelayout = (layout == 1 || layout == 2) ? static_cast<int>(layout) : 0;
    s.GentagBilagNr = regIni.readBool(start, QStringLiteral("GentagBilagNr"), false);
    s.GentagAfstem = regIni.readBool(start, QStringLiteral("GentagAfstem"), true);
    s.AutoStdTekster = regIni.readBool(start, QStringLiteral("AutoStdTekster"), false);
    s.DatoSidstePost = regIni.readBool(start, QStringLiteral("DatoSidstePost"), false);
    s.MomsKol = regIni.readBool(start, QStringLiteral("MomsKol"), false);
    s.FakturaKol = regIni.readBool(start, QStringLiteral("FakturaKol"), false);
    s.SagKol = regIni.readBool(start, QStringLiteral("SagKol"), false);
    return s;
}

// Works out one operation between two numbers and gives the text back unchanged when it cannot.
// The operators are tried in the order of the list, not by their place in the text, and the first
// one found decides: "10+5+3" splits into "10" and "5+3", which is no number, and "5*-3" is split
// at the minus into "5*" and "3". Both come back as typed.
QString BeregnUdtryk(const QString& tekst) {
    static const QString operatorer = QStringLiteral("+-*/:");
    for (const QChar op : operatorer) {
        // A leading minus belongs to the first number.
        const qsizetype pos = tekst.indexOf(op, 1);
        if (pos < 1) continue;
        const QString venstre = tekst.left(pos).trimmed();
        const QString hoejre = tekst.mid(pos + 1, 100).trimmed();
        double a = 0;
        double b = 0;
        if (!TryStrToFloat(venstre, a) || !TryStrToFloat(hoejre, b)) return tekst;
        long double r = 0;
        switch (op.unicode()) {
        case u'+':
            r = static_cast<long double>(a) + b;
            break;
        case u'-':
            r = static_cast<long double>(a) - b;
            break;
        case u'*':
            r = static_cast<long double>(a) * b;
            break;
        // Both "/" and ":" divide. A zero divisor leaves the text as it is, which
        // ErUberegneligtUdtryk then recognises.
        default:
            if (b == 0) return tekst;
            r = static_cast<long double>(a) / b;
        }
        // The result is carried in ten-thousandths: "10/4" gives 2.5 and so 25000. It is checked
        // against the 64-bit limit before rounding, since the conversion to an integer would
        // otherwise overflow.
        const long double t = r * 10000.0L;
        if (std::fabs(t) >= 9223372036854775807.0L) return tekst;
        return FormatAmount4(RoundHalfEven(t));
    }
    return tekst;
}

// True for a text that has an operator but that BeregnUdtryk cannot work out, such as "100/0". A
// plain "-5" is no expression, as its only operator is the first character. Callers use this to
// keep such a text from being read as an amount.
bool ErUberegneligtUdtryk(const QString& tekst) {
    // Most texts are plain amounts: no operator after the first character that is not blank.
    {
        qsizetype i = 0;
        while (i < tekst.size() && tekst[i].isSpace())
            ++i;
        bool operatorEfter = false;
        // The increment before the loop steps over the first character that is not blank, so a
        // sign there is not taken for an operator.
        for (++i; i < tekst.size() && !operatorEfter; ++i) {
            const char16_t c = tekst[i].unicode();
            operatorEfter = c == u'+' || c == u'-' || c == u'*' || c == u'/' || c == u':';
        }
        if (!operatorEfter) return false;
    }
    const QString t = tekst.trimmed();
    bool operatorFundet = false;
    for (const QChar op : QStringLiteral("+-*/:"))
        operatorFundet = operatorFundet || t.indexOf(op, 1) >= 1;
    return operatorFundet && BeregnUdtryk(t) == t;
}

QString KladdenavnForFil(const QString& kladdefil) {
    // Only the last suffix is cut off, so a journal name may itself hold dots: "a.b.kla" gives
    // "a.b".
    return QFileInfo(kladdefil).completeBaseName();
}

QString KladdeVisningsnavnFor(const QString& kladdefil) {
    if (kladdefil.isEmpty() || kladdefil.compare(kStandardFil, Qt::CaseInsensitive) == 0)
        return QStringLiteral("kassekladden");
    return QStringLiteral("%1 \"%2\"").arg(QStringLiteral("kassekladden"), KladdenavnForFil(kladdefil));
}

// ---------------------------------------------------------------------------------------------

TKladde::TKladde(QObject* parent) : QObject(parent), m_celler(KladdeAntalKolonner, 2) {
    // The column layout has to be in place before the digests are built, because LinjeOpsummering
    // finds the account, amount and VAT cells through m_kol.
    OpsaetKladdeKolonner(optDebetKredit);
    NummererRaekker();
    GenopbygLinjeSummer();
}

void TKladde::saetTitler() {
    const QStringList& navne =
        KladdeKolonneNavne(); // Dato Bilag Tekst Konto Moms Debet Kredit Afstem Faktura Sag
    // The leading blank is part of the stored title; AfslutKladdecelle trims it off again when it
    // names a column in a message.
    auto titel = [](const QString& t) { return QStringLiteral(" ") + t; };
    m_celler.setCell(KladdeKolDato, 0, titel(navne[0]));
    m_celler.setCell(KladdeKolBilag, 0, titel(navne[1]));
    m_celler.setCell(KladdeKolTekst, 0, titel(navne[2]));
    m_celler.setCell(m_kol.Afstem, 0, titel(navne[7]));
    // Outside optDebetKredit a single column takes the amounts, and it is the one m_kol calls
    // Debet, so it is titled as an amount.
    m_celler.setCell(m_kol.Debet, 0, titel(m_mode == optDebetKredit ? navne[5] : txt::Beloeb()));
    m_celler.setCell(m_kol.Kredit, 0, titel(navne[6]));
    m_celler.setCell(m_kol.Konto, 0, titel(txt::KontoNr()));
    m_celler.setCell(m_kol.Moms, 0, titel(navne[4]));
    m_celler.setCell(KladdeKolFaktura, 0, titel(navne[8]));
    m_celler.setCell(KladdeKolSag, 0, titel(navne[9]));
}

void TKladde::OpsaetKladdeKolonner(int mode) {
    // An unknown mode falls back to optDebetKredit. Mode and columns are set before the titles,
    // which are placed by both. The texts of the lines are not moved here; SkiftBogfoeringsmaade
    // does that.
    m_mode = (mode == optAfstem || mode == optDrift) ? mode : optDebetKredit;
    m_kol = KladdeKolonner::For(m_mode);
    saetTitler();
}

void TKladde::SkiftBogfoeringsmaade(int mode, BeskedSvarer& svarer) {
    if (mode == m_mode) return;
    QStringList linjer;
    // The lines are written out under the old mode before the columns change and read in again
    // under the new one. Once the layout is switched, the old cells would be read from the wrong
    // columns.
    KladdeTilListe(linjer, m_mode, false, nullptr);
    const bool aendret = m_aendret;
    {
        const Opbygning opbygning(*this);
        OpsaetKladdeKolonner(mode);
        ListeTilKladde(linjer, m_mode, svarer);
    }
    // Another layout is no edit of the journal, so the changed mark is put back to what it was
    // before the lines were reloaded.
    SaetAendret(aendret);
}

// Replaces all lines at once and takes the rows over by moving them, leaving the caller's vector
// empty. Each row must already be long enough to hold the number column, as it is written by index
// without padding. The digests are rebuilt afterwards from the finished grid.
void TKladde::saetRaekker(std::vector<QStringList>&& raekker) {
    m_celler.beginUpdate();
    m_celler.setRowCount(static_cast<int>(raekker.size()) + 1);
    // Each row numbered and taken over whole.
    for (size_t i = 0; i < raekker.size(); ++i) {
        QStringList& r = raekker[i];
        r[KladdeKolNr] = QString::number(i + 1);
        m_celler.setRowTexts(int(i) + 1, std::move(r));
    }
    std::vector<QStringList>().swap(raekker);
    m_celler.endUpdate();
    GenopbygLinjeSummer();
}

// Opens a gap of antal rows before row foer and lets fyld fill it. With 3 lines, foer 3 and antal
// 2, the old row 3 is set aside, rows 3 and 4 are filled, and the old row comes back as row 5. ens
// promises that the new rows are alike, so one digest can serve them all.
void TKladde::indsaetRaekker(int foer, int antal, bool ens, const std::function<void(int r, int i)>& fyld) {
    // The row count itself is an allowed place and means after the last line; row 0 holds the
    // titles and is never moved.
    foer = std::clamp(foer, 1, m_celler.rowCount());
    m_celler.beginUpdate();
    // The rows after the place are few (a last empty row): they are moved down, the rest grows.
    const int gamle = m_celler.rowCount();
    std::vector<QStringList> efter;
    for (int r = foer; r < gamle; ++r)
        efter.push_back(m_celler.rowTexts(r));
    m_celler.setRowCount(gamle + antal);
    // The rows from foer still hold their old texts here, since only the row count has grown. fyld
    // must therefore replace the whole row, not just some of its cells.
    for (int i = 0; i < antal; ++i)
        fyld(foer + i, i);
    for (size_t i = 0; i < efter.size(); ++i)
        m_celler.setRowTexts(foer + antal + int(i), std::move(efter[i]));
    for (int r = foer; r < m_celler.rowCount(); ++r)
        m_celler.setCell(KladdeKolNr, r, QString::number(r));
    m_celler.endUpdate();
    // The digest of row r lies at index r - 1. Bounding the index by the list's size keeps the
    // insertion valid even if fewer digests than rows exist.
    const size_t fra = std::min(KladdeLinjeSummer.size(), static_cast<size_t>(foer - 1));
    KladdeLinjeSummer.insert(KladdeLinjeSummer.begin() + static_cast<std::ptrdiff_t>(fra), static_cast<size_t>(antal),
                             LinjeOpsummering(foer));
    // The insertion gave all the new places the digest of the first new row, so only the rest need
    // their own.
    if (!ens)
        for (int i = 1; i < antal; ++i)
            KladdeLinjeSummer[fra + size_t(i)] = LinjeOpsummering(foer + i);
}

void TKladde::IndsaetRaekker(int foer, std::vector<QStringList>&& raekker) {
    if (raekker.empty()) return;
    indsaetRaekker(foer, static_cast<int>(raekker.size()), false, [&](int r, int i) {
        QStringList& raekke = raekker[size_t(i)];
        // Short rows are padded to the full number of columns, so callers may leave out empty
        // cells at the end.
        while (raekke.size() < KladdeAntalKolonner)
            raekke.append(QString());
        m_celler.setRowTexts(r, std::move(raekke));
    });
    std::vector<QStringList>().swap(raekker);
}

void TKladde::tjekIndlaesFejl(const QString& trin, const QString& besked, BeskedSvarer& svarer) const {
    LogFejl(trin);
    svarer.Besked(QStringLiteral("Der opstod en fejl under %1:\r\n%2").arg(trin, besked), txt::Fejl(),
              MB_OK | MB_ICONERROR);
}

// ---- Digests --------------------------------------------------------------------------------

TKladdeLinjeSum TKladde::LinjeOpsummering(int row) const {
    // The row's cells read in place (a row outside the grid reads as empty).
    static const QStringList ingen;
    static const QString tom;
    const QStringList& r = row >= 0 && row < m_celler.rowCount() ? m_celler.rowTexts(row) : ingen;
    const auto celle = [&r](int kol) -> const QString& { return kol >= 0 && kol < r.size() ? r[kol] : tom; };
    TKladdeLinjeSum s;
    double dag = 0;
    // A missing or unreadable date counts as today, so the VAT rate can still be looked up for a
    // line that is not finished.
    if (!TryStrToDate(celle(KladdeKolDato), dag)) dag = Today();
    s.Dag = static_cast<qint32>(std::floor(dag + 0.5));
    const QString& afstem = celle(m_kol.Afstem);
    if (!afstem.isEmpty() && Opslag.AfstemningskontoNummer)
        s.Afstemningskonto = Opslag.AfstemningskontoNummer(afstem);
    const qint64 konto = StrToInt64Lenient(celle(m_kol.Konto));
    // Numbers above 99999 are not used as the account themselves; Samlekonto gives the account
    // that stands for them. Without that lookup the line counts as having no account.
    if (konto > 99999) {
        s.Konto = Opslag.Samlekonto ? Opslag.Samlekonto(konto) : 0;
    } else {
        s.Konto = static_cast<qint32>(konto);
    }
    const QString& debet = celle(m_kol.Debet);
    // The debit cell wins when both are filled. An expression that cannot be worked out counts as
    // 0 rather than as its digits run together.
    const QString& beloebTekst = !debet.isEmpty() ? debet : celle(m_kol.Kredit);
    qint64 beloeb = ErUberegneligtUdtryk(beloebTekst) ? 0 : StrToInt64Lenient(beloebTekst);
    // Debits are positive and credits negative. In optAfstem the sign is turned once more, so
    // there an amount in the Debet column counts as negative.
    if (debet.isEmpty()) beloeb = -beloeb;
    if (m_mode == optAfstem) beloeb = -beloeb;
    s.Beloeb = beloeb;
    const QString& kode = celle(m_kol.Moms);
    qint64 sats = 0;
    // The VAT stays 0 without a code, for a code that MomsAfKoebIUdlandet accepts, and when no
    // rate is found for the line's day.
    if (!kode.isEmpty() && !(Opslag.MomsAfKoebIUdlandet && Opslag.MomsAfKoebIUdlandet(kode)) &&
        Opslag.MomsSats && Opslag.MomsSats(kode, s.Dag, sats)) {
        // The amount includes its VAT, and a rate of 1000000 stands for 100 percent. With a rate
        // of 250000 an amount of 12500 holds 12500 * 250000 / 1250000 = 2500. Rounding half away
        // from zero gives a debit and a credit of the same size the same VAT apart from the sign.
        s.Moms = RoundHalfAway(static_cast<long double>(beloeb) * sats /
                               (static_cast<long double>(sats) + 1000000.0L));
    }
    return s;
}

void TKladde::OpdaterLinjeOpsummering(int row) {
    // A row without a digest, such as the title row, is passed over silently.
    if (row >= 1 && row <= static_cast<int>(KladdeLinjeSummer.size()))
        KladdeLinjeSummer[row - 1] = LinjeOpsummering(row);
}

void TKladde::GenopbygLinjeSummer() {
    KladdeLinjeSummer.clear();
    KladdeLinjeSummer.reserve(static_cast<size_t>(std::max(0, AntalLinjer())));
    for (int row = 1; row <= AntalLinjer(); ++row)
        KladdeLinjeSummer.push_back(LinjeOpsummering(row));
}

// Sums what the lines leave open. A line with both an account and a counter account balances in
// itself and adds nothing. A line with only an account adds its amount, and a line without an
// account subtracts it: 500 on an account followed by 500 on a counter account alone gives 500 -
// 500 = 0.
qint64 TKladde::KladdeDifference() const {
    qint64 sum = 0;
    for (const TKladdeLinjeSum& s : KladdeLinjeSummer) {
        if (s.Konto != 0 && s.Afstemningskonto == 0) sum += s.Beloeb;
        if (s.Konto == 0) sum -= s.Beloeb;
    }
    return sum;
}

// Only the columns from the text onwards count, and the counter account is passed over, so a line
// holding just its date and voucher number is still empty.
bool TKladde::KladdelinjeErTom(int row) const {
    for (int c = KladdeKolTekst; c < KladdeAntalKolonner; ++c) {
        if (c == m_kol.Afstem) continue;
        if (!Celle(c, row).isEmpty()) return false;
    }
    return true;
}

bool TKladde::KladdeErTom() const {
    for (int row = 1; row <= AntalLinjer(); ++row)
        if (!KladdelinjeErTom(row)) return false;
    return true;
}

// ---- Rows -----------------------------------------------------------------------------------

void TKladde::NummererRaekker() {
    for (int row = 1; row < m_celler.rowCount(); ++row)
        m_celler.setCell(KladdeKolNr, row, QString::number(row));
}

// Leaves the title row and one empty line, the least the grid is kept at. Neither the changed mark
// nor SidsteBilagsnr is touched; the callers settle those.
void TKladde::ToemKladde() {
    m_celler.beginUpdate();
    m_celler.setRowCount(2);
    m_celler.clearRow(1);
    // The fresh line is dated as a new line is (a journal without a set has no date to give).
    if (!RegnskabsMappe.isEmpty()) m_celler.setCell(KladdeKolDato, 1, StandardLinjedato());
    m_celler.endUpdate();
    NummererRaekker();
    GenopbygLinjeSummer();
}

// The row is added at the end, so one digest pushed at the back keeps the digests in step without
// a rebuild. The changed mark is left alone.
int TKladde::TilfoejTomLinje() {
    const int row = m_celler.rowCount();
    m_celler.insertRow(row);
    m_celler.setCell(KladdeKolNr, row, QString::number(row));
    KladdeLinjeSummer.push_back(LinjeOpsummering(row));
    return row;
}

void TKladde::TilfoejRaekke(int foer, int antal) {
    if (antal <= 0) return;
    // Every new row is empty: one digest serves them all.
    indsaetRaekker(foer, antal, true, [this](int r, int) { m_celler.clearRow(r); });
}

void TKladde::SletLinje(int row) {
    if (row < 1 || row > AntalLinjer()) return;
    // The voucher number has to be read before the row goes, as it decides below whether the
    // series' last number must be found again.
    const std::optional<qint64> bilag = TryParseInteger(Celle(KladdeKolBilag, row));
    m_celler.deleteRow(row);
    KladdeLinjeSummer.erase(KladdeLinjeSummer.begin() + (row - 1));
    // The grid is never left without a line: an empty one takes the place of the last one deleted,
    // with its digest.
    if (AntalLinjer() == 0) {
        m_celler.setRowCount(2);
        KladdeLinjeSummer.push_back(LinjeOpsummering(1));
    }
    NummererRaekker();
    // Only the deletion of the highest number can lower it. The search runs after the row is gone,
    // because it reads the grid: of 7, 8 and 9, deleting 9 gives 8 unless a posting or another
    // journal of the series has a higher one.
    if (bilag && *bilag == SidsteBilagsnr) SidsteBilagsnr = BeregnSidsteBilagsnr(AktuelBilagsserie);
    SaetAendret(true);
}

void TKladde::SletAlleLinjer() {
    bool sidsteBilagSlettet = false;
    // The numbers are looked through before the lines are cleared, and the search stops at the
    // first line holding the last number.
    for (int row = 1; row <= AntalLinjer() && !sidsteBilagSlettet; ++row) {
        const std::optional<qint64> bilag = TryParseInteger(Celle(KladdeKolBilag, row));
        sidsteBilagSlettet = bilag && *bilag == SidsteBilagsnr;
    }
    ToemKladde();
    if (sidsteBilagSlettet) SidsteBilagsnr = BeregnSidsteBilagsnr(AktuelBilagsserie);
    SaetAendret(true);
}

void TKladde::LinjeFlyttet(int from, int to) {
    if (from < 1 || to < 1 || from > static_cast<int>(KladdeLinjeSummer.size()) ||
        to > static_cast<int>(KladdeLinjeSummer.size()) || from == to)
        return;
    // Only the digest is moved here and the rows renumbered; the cells must already stand in their
    // new order. Taking out before putting in makes to the final place: moving 2 to 4 in A B C D
    // gives A C D B.
    const TKladdeLinjeSum s = KladdeLinjeSummer[static_cast<size_t>(from - 1)];
    KladdeLinjeSummer.erase(KladdeLinjeSummer.begin() + (from - 1));
    KladdeLinjeSummer.insert(KladdeLinjeSummer.begin() + (to - 1), s);
    NummererRaekker();
    SaetAendret(true);
}

// ---- Finishing a cell -----------------------------------------------------------------------

bool TKladde::UdfyldDato(QString& tekst) const {
    double reference = Today();
    // An incomplete date is completed from today, or from the end of the period when that has
    // passed, so that short dates typed late still fall near the period. A PeriodeSlut of 0 means
    // no known end.
    if (PeriodeSlut > 0 && PeriodeSlut < reference) reference = PeriodeSlut;
    return CompleteDateText(tekst, reference);
}

// Picks the date of a new line: the stored "PostDato" when the setting asks for it and it can be
// completed, otherwise today while the set is open and the period has not ended, otherwise the
// period's last day.
QString TKladde::StandardLinjedato() const {
    if (Indstillinger.DatoSidstePost) {
        QString post = StatusVaerdi(QStringLiteral("PostDato"));
        if (!post.isEmpty() && UdfyldDato(post)) return post;
    }
    const double idag = Today();
    if (!RegnskabAfsluttet && (PeriodeSlut <= 0 || idag <= PeriodeSlut)) return DateToStr(idag);
    return DateToStr(PeriodeSlut);
}

// Gives the line the VAT code of its account. The code is cleared when the set has no VAT or the
// number is above 99999; for an account the lookup does not know, the code already there is kept.
void TKladde::SaetKontoMomskode(int row) {
    const QString kontoTekst = Celle(m_kol.Konto, row);
    const qint64 konto = StrToInt64Lenient(kontoTekst);
    if (IngenMoms || konto > 99999) {
        SaetCelle(m_kol.Moms, row, QString());
        return;
    }
    QString kode;
    if (Opslag.KontoMomskode && Opslag.KontoMomskode(static_cast<int>(konto), kode))
        SaetCelle(m_kol.Moms, row, kode);
}

// Completes a cell as it is left; false means the text was refused, with the reason in fejl if
// given. Dates and amounts are brought into form even when nothing was typed, but refusals and new
// digests come only with redigeret, so moving through old lines raises no messages.
bool TKladde::AfslutKladdecelle(int col, int row, bool redigeret, BeskedSvarer& svarer, QString* fejl) {
    if (row < 1 || row > AntalLinjer()) return true;
    // A typed character the journal's file (Windows-1252) cannot hold is refused where it was
    // typed: it is never saved as "?".
    if (redigeret) {
        const QString tegnFejl =
            FeltTegnFejl(txt::Udfyld(txt::FeltetILinje(), {Celle(col, 0).trimmed(), QString::number(row)}), Celle(col, row));
        if (!tegnFejl.isEmpty()) {
            if (fejl) *fejl = tegnFejl;
            svarer.Besked(tegnFejl, txt::Fejl(), MB_OK | MB_ICONERROR);
            return false;
        }
    }
    if (col == KladdeKolDato) {
        QString tekst = Celle(col, row);
        if (UdfyldDato(tekst)) {
            SaetCelle(col, row, tekst);
        } else if (redigeret && !tekst.trimmed().isEmpty()) {
            // A typed date that cannot be completed is refused where it was typed, not first at
            // posting.
            const QString besked = QStringLiteral("Linje %1: ").arg(row) +
                                   txt::Udfyld(txt::DatoformatUgyldigt(), {tekst, DateToStr(EncodeDate(2003, 1, 24))});
            if (fejl) *fejl = besked;
            svarer.Besked(besked, txt::Fejl(), MB_OK | MB_ICONERROR);
            return false;
        }
        if (redigeret) OpdaterLinjeOpsummering(row);
        return true;
    }
    // The Kredit column takes amounts only in optDebetKredit; in the other modes its text passes
    // through untouched.
    const bool beloebKol = col == m_kol.Debet || (col == m_kol.Kredit && m_mode == optDebetKredit);
    if (beloebKol) {
        const QString tekst = Celle(col, row);
        // An expression that cannot be worked out stays as typed; read as an amount its digits
        // would run together ("100/0" is no 1.000,00).
        if (!tekst.isEmpty() && !ErUberegneligtUdtryk(tekst)) {
            const QString udtryk = BeregnUdtryk(tekst);
            if (!passerI64(udtryk)) {
                // Told once, as it is typed; left again unchanged the cell keeps its text (the
                // journal check names it before anything is posted).
                if (!redigeret) return true;
                // The limit is kept in ten-thousandths, so dividing it by 100 gives the hundredths
                // shown in the message.
                const QString besked =
                    QStringLiteral("Linje %1: Der kan ikke bogføres enkeltbeløb større end ±%2.")
                        .arg(row)
                        .arg(FormatAmount(std::numeric_limits<qint64>::max() / 100));
                if (fejl) *fejl = besked;
                svarer.Besked(besked, txt::Fejl(), MB_OK | MB_ICONINFORMATION);
                return false;
            }
            const qint64 vaerdi = ParseAmount4(udtryk);
            // With separate columns a negative amount is turned over to the other side: -250 in
            // Debet empties that cell and puts 250 in Kredit, replacing what stood there. The
            // other modes keep the sign.
            if (m_mode == optDebetKredit && vaerdi < 0) {
                const int anden = col == m_kol.Debet ? m_kol.Kredit : m_kol.Debet;
                SaetCelle(anden, row, FormatAmount4(-vaerdi));
                SaetCelle(col, row, QString());
            } else {
                SaetCelle(col, row, FormatAmount4(vaerdi));
            }
        }
        if (redigeret) OpdaterLinjeOpsummering(row);
        return true;
    }
    if (col == m_kol.Konto) {
        if (redigeret) {
            // The VAT code goes in before the digest is computed, since the digest takes its VAT
            // from that cell.
            SaetKontoMomskode(row);
            OpdaterLinjeOpsummering(row);
        }
        return true;
    }
    if (col == m_kol.Moms || col == m_kol.Afstem) {
        if (redigeret) OpdaterLinjeOpsummering(row);
        return true;
    }
    return true;
}

// ---- Files ----------------------------------------------------------------------------------

void TKladde::SaetAendret(bool aendret) {
    // The signal is sent only when the mark really changes, so callers may set it freely.
    if (m_aendret == aendret) return;
    m_aendret = aendret;
    emit aendretChanged(aendret);
}

// A status file that cannot be read gives the same empty text as a missing value, and callers go
// on with their fallback. SkrivStatusVaerdi has no such catch, so a failed write reaches its
// caller.
QString TKladde::StatusVaerdi(const QString& navn) const {
    if (RegnskabsMappe.isEmpty()) return QString();
    try {
        return LaesStatusVaerdiIMappe(RegnskabsMappe, navn);
    } catch (const KvistError&) {
        return QString();
    }
}

QString TKladde::KladdeserieVaerdi(const QString& kladdenavn) const {
    if (RegnskabsMappe.isEmpty()) return QString();
    try {
        return LaesKladdeserieIMappe(RegnskabsMappe, kladdenavn);
    } catch (const KvistError&) {
        return QString();
    }
}

void TKladde::SkrivStatusVaerdi(const QString& navn, const QString& vaerdi) {
    if (RegnskabsMappe.isEmpty()) return;
    SkrivStatusVaerdiIMappe(RegnskabsMappe, navn, vaerdi);
}

namespace {

// The journal's save fault with what went wrong, file and cause.
QString gemFejl(const QString& fejl) {
    return fejl.isEmpty() ? txt::FejlVedGemKassekladde()
                          : txt::FejlVedGemKassekladde() + QStringLiteral("\r\n\r\n") + fejl;
}

// The last number of a journal's series once the series dialog has given the number to start with:
// that number, or none (0) when none was given; a used-up series stays used up, so its next line
// gets no number rather than 1.
qint64 sidsteEfterSerievalg(TKladde& kladde, qint64 start) {
    if (start > 0) return start;
    // The stored value is asked for with tving because SidsteBilagsnr in memory may still belong
    // to the series chosen before.
    const qint64 sidste = kladde.SidsteBilagsnrISerie(kladde.AktuelBilagsserie, true);
    return sidste >= TKladde::StoersteBilagsnr ? sidste : 0;
}

} // namespace

// False means the caller must stop, either because the user cancelled or because the save failed.
// The lines are not cleared here, so after a No the caller has to replace them or reset the mark
// itself.
bool TKladde::SpoergGemKladde(BeskedSvarer& svarer) {
    if (!m_aendret) return true;
    // Two lines or more are worth the question, also when they hold only their dates and voucher
    // numbers; so is a single line that holds more.
    if (AntalLinjer() >= 2 || !KladdeErTom()) {
        const int svar = svarer.Besked(txt::Udfyld(txt::OenskerDuAtGemmeAendringerneI(), {KladdeVisningsnavn()}),
                                   QStringLiteral("Gem kassekladde"), MB_YESNOCANCEL | MB_ICONQUESTION);
        if (svar == IDCANCEL) return false;
        if (svar == IDYES) return GemKladde(svarer);
    }
    // Numbers given to lines that are now dropped must not stay used, so the last number is read
    // back from what is stored.
    SidsteBilagsnr = SidsteBilagsnrISerie(AktuelBilagsserie, true);
    return true;
}

bool TKladde::NyKladde(BeskedSvarer& svarer) {
    if (!SpoergGemKladde(svarer)) return false;
    // An empty file name marks a journal that was never saved; GemKladde then goes on to
    // GemKladdeSom.
    AktuelKladdefil.clear();
    ToemKladde();
    // A single blank is the name of the unsaved journal in the choice. It is removed again by
    // FjernBlanktKladdenavn when a journal is opened or saved under a name.
    if (!Kladdeliste.contains(QStringLiteral(" "))) Kladdeliste.prepend(QStringLiteral(" "));
    ValgtKladde = QStringLiteral(" ");
    SaetAendret(false);
    AktuelBilagsserie = 1;
    SidsteBilagsnr = SidsteBilagsnrISerie(1, true);
    OpdaterLinjeOpsummering(1);
    // The new journal stands in the choice and the title while its series is asked.
    emit kladdeSkiftet();
    if (Opslag.VaelgBilagsnummerserie) {
        qint64 start = 0;
        AktuelBilagsserie = Opslag.VaelgBilagsnummerserie(true, start);
        // AktuelBilagsserie must be set first, as the helper looks up the last number of that
        // series.
        SidsteBilagsnr = sidsteEfterSerievalg(*this, start);
        SaetCelle(KladdeKolBilag, 1, start > 0 ? QString::number(start) : QString());
        RedigeretBilagsnr = start;
        OpdaterLinjeOpsummering(1);
        emit kladdeSkiftet();
    }
    return true;
}

// The question about unsaved changes comes before anything else, so a Cancel leaves the open
// journal, its name and the choice as they were.
bool TKladde::AabnKladde(const QString& fil, BeskedSvarer& svarer) {
    if (!SpoergGemKladde(svarer)) return false;
    // The journal's file whatever its letter case, as its saving finds it: the choice's entry
    // takes the file's own spelling.
    const QString sti = KladdeSti(fil);
    IndlaesKladdeFil(sti, svarer);
    AktuelKladdefil = QFileInfo(sti).fileName();
    if (AktuelKladdefil.compare(kStandardFil, Qt::CaseInsensitive) == 0) {
        ValgtKladde = kStandard;
    } else {
        ValgtKladde = KladdenavnForFil(AktuelKladdefil);
        const QString vist = NavnUansetStoreBogstaver(Kladdeliste, ValgtKladde);
        if (!vist.isEmpty() && vist != ValgtKladde) Kladdeliste.replace(Kladdeliste.indexOf(vist), ValgtKladde);
    }
    FjernBlanktKladdenavn();
    emit kladdeSkiftet();
    return true;
}

// Folder and name are joined without a separator, so RegnskabsMappe must end in one.
QString TKladde::KladdeSti(const QString& fil) const {
    return RegnskabsMappe.isEmpty() || fil.isEmpty() ? RegnskabsMappe + fil : FindBrugerfil(RegnskabsMappe + fil);
}

bool TKladde::GemKladde(BeskedSvarer& svarer) {
    if (AktuelKladdefil.isEmpty()) return GemKladdeSom(svarer);
    QString fejl;
    // The changed mark is cleared only after a successful write, so after a fault the lines are
    // still asked about.
    if (SkrivKladdeFil(KladdeSti(AktuelKladdefil), &fejl)) {
        SaetAendret(false);
        return true;
    }
    svarer.Besked(gemFejl(fejl), txt::Fejl(), MB_OK | MB_ICONERROR);
    return false;
}

namespace {
// The journal choice is a sorted list; a new journal's blank entry sorts first of all.
void sorterKladdenavne(QStringList& navne) {
    // Danish collation places æ, ø and å after z, which a plain comparison of characters would not
    // do in that order.
    QCollator collator{QLocale(QLocale::Danish, QLocale::Denmark)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(navne.begin(), navne.end(),
              [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
}
} // namespace

bool TKladde::GemKladdeSom(BeskedSvarer& svarer) {
    QString navn = KladdenavnForFil(AktuelKladdefil);
    if (!svarer.IndBoks(QStringLiteral("Gem kassekladde som"), QStringLiteral("Navn:"), txt::OKGenvej(),
                     txt::Annuller(), navn))
        return false;
    // The standard journal's name is refused because it belongs to "kladde.dat"; a ".kla" file of
    // that name would be a second journal under the same entry.
    if (navn.isEmpty() || navn.trimmed() == kStandard) return false;
    // What the journal's file and its series key in status.dat can hold, by the names table; the
    // name is kept without blanks at its ends, so it never stands beside itself in the choice.
    QStringList kendte = Kladdeliste;
    kendte.removeAll(QStringLiteral(" "));
    const TNavnetjek tjek = TjekNavn(Navneart::Kassekladde, navn, kendte, {}, RegnskabsMappe);
    if (!tjek.fejl.isEmpty()) {
        svarer.Besked(tjek.fejl, txt::Fejl(), MB_OK | MB_ICONERROR);
        return false;
    }
    navn = tjek.navn;
    QString fil = navn + QStringLiteral(".kla");
    // A journal of the name in any letter case, as a file of the folder or in the choice (its file
    // may have been moved aside), is the one the save would replace: it is asked for, and keeps its
    // own spelling (and with it its place in the choice and its series key).
    const bool filFindes = !RegnskabsMappe.isEmpty() && FilFindesIMappe(RegnskabsMappe, fil);
    if (filFindes || !tjek.findes.isEmpty()) {
        if (svarer.Besked(txt::Udfyld(txt::KladdeFindesAllerede(), {navn}), txt::Advarsel(),
                          MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
            return false;
        fil = filFindes ? QFileInfo(FilIMappe(RegnskabsMappe, fil)).fileName() : tjek.findes + QStringLiteral(".kla");
        navn = KladdenavnForFil(fil);
    }
    // The series and its last number are changed before the write, which stores them with the
    // journal, so the old values are kept for putting back if it fails.
    const int tidligereSerie = AktuelBilagsserie;
    const qint64 tidligereSidste = SidsteBilagsnr;
    // Only a journal that already has a file is asked for a series here; one saved for the first
    // time keeps the series it was given when it was made.
    if (!AktuelKladdefil.isEmpty() && Opslag.VaelgBilagsnummerserie) {
        qint64 start = 0;
        AktuelBilagsserie = Opslag.VaelgBilagsnummerserie(true, start);
        SidsteBilagsnr = sidsteEfterSerievalg(*this, start);
    }
    QString fejl;
    // The journal, its series and its last number go in as one step.
    if (!SkrivKladdeFil(KladdeSti(fil), &fejl, &navn)) {
        AktuelBilagsserie = tidligereSerie;
        SidsteBilagsnr = tidligereSidste;
        svarer.Besked(gemFejl(fejl), txt::Fejl(), MB_OK | MB_ICONERROR);
        return false;
    }
    // From here on the save has succeeded. The file name, the choice and the changed mark follow
    // only now, so a fault leaves the journal under its former name.
    AktuelKladdefil = fil;
    if (!Kladdeliste.contains(navn)) {
        Kladdeliste.append(navn);
        sorterKladdenavne(Kladdeliste);
    }
    ValgtKladde = navn;
    FjernBlanktKladdenavn();
    SaetAendret(false);
    emit kladdeOmdoebt();
    return true;
}

// Drops the journal's name and file and then opens the standard journal, which itself cannot be
// deleted. When the deleted journal is not the open one, the open one keeps its changed mark, so
// AabnKladde still asks about its lines.
void TKladde::SletKladdeFil(const QString& fil, BeskedSvarer& svarer) {
    if (fil.compare(kStandardFil, Qt::CaseInsensitive) == 0) return;
    // A new journal that was never saved has no file: deleting it drops its lines.
    if (!fil.isEmpty()) {
        Kladdeliste.removeAll(KladdenavnForFil(fil));
        QFile::remove(KladdeSti(fil));
    }
    // The deleted journal's lines were deleted on purpose: no question about saving them.
    if (fil == AktuelKladdefil) SaetAendret(false);
    AabnKladde(kStandardFil, svarer);
}

void TKladde::HentKladdeliste() {
    QStringList filer;
    if (!RegnskabsMappe.isEmpty()) ListFiler(RegnskabsMappe, QStringLiteral("*.kla"), filer, false);
    QStringList navne;
    for (const QString& f : filer)
        navne.append(KladdenavnForFil(f));
    // The standard journal is added by hand because its file has no ".kla" suffix and so is not
    // among the files listed.
    navne.append(kStandard);
    sorterKladdenavne(navne);
    navne.removeDuplicates();
    Kladdeliste = navne;
}

void TKladde::FjernBlanktKladdenavn() {
    Kladdeliste.removeAll(QStringLiteral(" "));
}

// ---- Voucher numbers ------------------------------------------------------------------------

int TKladde::SerieForKladde(const QString& kladdenavn) const {
    // "Standard" ("kladde.dat") is always series 1; a journal named "kladde" ("kladde.kla") has its key.
    if (kladdenavn == kStandard) return 1;
    // A journal without a stored series belongs to series 1.
    return TekstTilHeltal(KladdeserieVaerdi(kladdenavn), 1);
}

// For series 1 a missing or zero number falls back to the plain "Bilagsnr" value, which the other
// series do not use.
qint64 TKladde::SidsteBogfoerteBilagsnr(int serie) const {
    qint64 v = TryParseInteger(StatusVaerdi(SerieBogfoertNrNoegle(serie))).value_or(0);
    if (v == 0 && serie == 1) v = TryParseInteger(StatusVaerdi(QStringLiteral("Bilagsnr"))).value_or(0);
    return v;
}

// Reads the saved file, not the grid, and so serves the journals that are not open. A missing or
// unreadable file gives 0, and lines without a whole number are passed over.
qint64 TKladde::HoejesteBilagsnrIKladdefil(const QString& kladdenavn) const {
    const QString fil = kladdenavn == kStandard ? kStandardFil : kladdenavn + QStringLiteral(".kla");
    const QString sti = FilIMappe(RegnskabsMappe, fil);
    if (RegnskabsMappe.isEmpty() || !QFile::exists(sti)) return 0;
    qint64 hoejeste = 0;
    try {
        for (const QString& linje : LaesTekstfil(sti)) {
            if (const std::optional<qint64> v = TryParseInteger(HentFelt(linje, 1)))
                hoejeste = std::max(hoejeste, *v);
        }
    } catch (const KvistError&) {
        return hoejeste;
    }
    return hoejeste;
}

qint64 TKladde::HoejesteBilagsnrIKladde() const {
    qint64 hoejeste = 0;
    for (int row = 1; row <= AntalLinjer(); ++row) {
        if (const std::optional<qint64> v = TryParseInteger(Celle(KladdeKolBilag, row)))
            hoejeste = std::max(hoejeste, *v);
    }
    return hoejeste;
}

// Finds the highest number used in a series from three places: the lines in the grid when the
// series is the current one, the postings, and the saved files of the other journals in it.
qint64 TKladde::BeregnSidsteBilagsnr(int serie) {
    qint64 hoejeste = 0;
    if (serie == AktuelBilagsserie) hoejeste = HoejesteBilagsnrIKladde();
    hoejeste = std::max(hoejeste, SidsteBogfoerteBilagsnr(serie));
    for (const QString& navn : Kladdeliste) {
        // The open journal is left out because its file may be behind the grid, which has already
        // been counted.
        if (navn.trimmed().isEmpty() || navn == ValgtKladde) continue;
        int kladdeSerie = 1;
        if (navn != kStandard) {
            const std::optional<qint64> v = TryParseInteger(KladdeserieVaerdi(navn));
            if (!v) continue;
            kladdeSerie = static_cast<int>(*v);
        }
        if (kladdeSerie == serie) hoejeste = std::max(hoejeste, HoejesteBilagsnrIKladdefil(navn));
    }
    // A series above 1 with no numbers yet starts at its own thousand: series 3 gives 2999, so the
    // first number handed out is 3000.
    if (hoejeste == 0 && serie > 1) hoejeste = static_cast<qint64>(serie) * 1000 - 1;
    return hoejeste;
}

// Without tving the current series is answered from memory, which includes numbers not yet saved.
// Otherwise the stored number is used, and only when there is none is it worked out from the
// journals and postings.
qint64 TKladde::SidsteBilagsnrISerie(int serie, bool tving) {
    if (!tving && serie == AktuelBilagsserie) return SidsteBilagsnr;
    const std::optional<qint64> gemt =
        TryParseInteger(StatusVaerdi(SerieSidsteNrNoegle(serie)));
    qint64 v = gemt ? *gemt : BeregnSidsteBilagsnr(serie);
    if (v == 0 && serie == 1) v = TryParseInteger(StatusVaerdi(QStringLiteral("Bilagsnr"))).value_or(0);
    return v;
}

void TKladde::GemSerieSidsteNr() {
    SkrivStatusVaerdi(SerieSidsteNrNoegle(AktuelBilagsserie),
                      QString::number(SidsteBilagsnr));
}

// Hands out the next number and counts up at once, so two calls never give the same one. A used-up
// series gives nothing and leaves the counter alone.
std::optional<qint64> TKladde::NytBilagsnr() {
    if (BilagsserieOpbrugt()) return std::nullopt;
    ++SidsteBilagsnr;
    // Remembering the number as the one being edited lets BilagsnrRettet see whether a correction
    // gives up the newest number.
    RedigeretBilagsnr = SidsteBilagsnr;
    return SidsteBilagsnr;
}

QString TKladde::BilagsserieBrugtOpBesked() const {
    return txt::Udfyld(txt::BilagsserieBrugtOp(), {QString::number(AktuelBilagsserie)});
}

QString TKladde::BilagsserieBrugtOpTitel() {
    return QStringLiteral("Bilagsnummer");
}

// Chooses the voucher number of a new line from the one above. With the repeat setting the number
// above is kept until tving asks for a new one. Without it a new number comes only when the
// journal balances: after voucher 12 with 500 open the next line is also 12, and once the
// difference is 0 it gets a new number. A used-up series gives an empty text.
QString TKladde::NaesteBilagsnr(const QString& bilagOver, bool tving) {
    if (Indstillinger.GentagBilagNr && !tving) return bilagOver;
    if (Indstillinger.GentagBilagNr || KladdeDifference() == 0) {
        const std::optional<qint64> nr = NytBilagsnr();
        return nr ? QString::number(*nr) : QString();
    }
    return bilagOver;
}

// The grid must already hold the corrected text, since the search for the last number reads it. A
// text that is no number counts as 0.
void TKladde::BilagsnrRettet(const QString& bilagstekst) {
    const qint64 n = TryParseInteger(bilagstekst).value_or(0);
    // If the line held the newest number, that number is free again: changing 15 to 12 while 14 is
    // the highest left gives 14. Otherwise a higher number raises the counter and a lower one
    // leaves it.
    if (SidsteBilagsnr == RedigeretBilagsnr && n != SidsteBilagsnr) {
        SidsteBilagsnr = BeregnSidsteBilagsnr(AktuelBilagsserie);
    } else if (n > SidsteBilagsnr) {
        SidsteBilagsnr = n;
    }
    RedigeretBilagsnr = n;
}

// Stores the chosen layout in the journal's settings and switches the grid if needed; true only
// when it was switched, so the caller knows whether the columns have changed.
bool AnvendKladdelayout(TKladde& kladde, int nyMaade, BeskedSvarer& svarer) {
    // The range check relies on optAfstem being the lowest mode and optDebetKredit the highest.
    if (nyMaade < optAfstem || nyMaade > optDebetKredit) nyMaade = optAfstem;
    kladde.Indstillinger.Kladdelayout = nyMaade;
    if (kladde.Bogfoeringsmaade() == nyMaade) return false;
    kladde.SkiftBogfoeringsmaade(nyMaade, svarer);
    return true;
}

} // namespace kvist
