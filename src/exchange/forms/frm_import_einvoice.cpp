// The import dialog's e-invoice source: a supplier's invoice or credit note in XML is read into the
// order lines' text file beside it, which the dialog then loads like any delimited source.
#include "exchange/forms/frm_import.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDomDocument>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>

#include "exchange/einvoice_lookup.h"
#include "exchange/einvoice_reader.h"
#include "exchange/oioubl_texts.h"
#include "foundation/paths.h"
#include "platform/gui/message_boxes.h"

namespace kvist {

void TfrmImport::VaelgKildefil(const QString& fil) {
    if (QFileInfo(fil).suffix().compare(QLatin1String("xml"), Qt::CaseInsensitive) == 0) {
        indlaesEBilag(FindBrugerfil(fil));
        return;
    }
    txtFil->setText(fil);
    if (IndlaesKilde()) OpdaterVisning();
}

void TfrmImport::laesIndtastetKilde() {
    // A path typed takes the road a chosen file takes; told once when it cannot be read.
    m_filTastet = false;
    VaelgKildefil(txtFil->text());
}

void TfrmImport::indlaesEBilag(const QString& fil) {
    const int art = cmbBilagstype ? cmbBilagstype->currentIndex() : -1;
    if (art != 2 && art != 3) {
        VisBesked(txt::EBilagBilagstypeKoeb(), txt::EBilagBilagstypeTitel(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The text file written has every field in quotes, comma separated, field n in column n.
    {
        const bool foer = m_indlaeser;
        m_indlaeser = true;
        cmbAfgraenser->setCurrentIndex(0);
        chkCitationstegn->setChecked(true);
        updUdelad->setValue(0);
        for (int c = 0; c < isgMap->columnCount(); ++c)
            if (QTableWidgetItem* it = isgMap->item(0, c)) it->setText(QString::number(c + 1));
        optKortnr->setChecked(true);
        chkNonIntegration->setChecked(false);
        m_indlaeser = foer;
        m_aendret = true;
    }
    // A file that cannot be read leaves no source, so nothing can be imported.
    const auto ingenKilde = [this] {
        txtFil->clear();
        m_kilde = TImportKilde();
        fyldKildeliste();
        OpdaterVisning();
    };
    QDomDocument dok;
    QString fejl;
    if (!IndlaesEBilag(fil, dok, &fejl)) {
        VisBesked(fejl, txt::Fejl(), MB_OK | MB_ICONERROR);
        ingenKilde();
        return;
    }
    const QString format = EInvoiceFormatOf(dok, art);
    if (format != QLatin1String("OIOUBL") && format != QLatin1String("OIOXML")) {
        VisBesked(txt::Udfyld(txt::EBilagFormatUkendt(), {txt::Produktnavn()}) + QStringLiteral("\r\n\r\n") +
                      txt::Udfyld(txt::EBilagFilen(), {fil}),
                  txt::Fejl(), MB_OK | MB_ICONERROR);
        ingenKilde();
        return;
    }
    TEBilagLaesning laesning = m_ktx.EBilag;
    laesning.Art = art;
    laesning.VaelgKreditor = [this](QString& nr) { return m_ktx.VaelgKreditor && m_ktx.VaelgKreditor(this, nr); };
    const QString csv = format == QLatin1String("OIOUBL") ? ReadOioUblToCsv(fil, laesning, AktivBeskedSvarer())
                                                          : ReadOioXmlToCsv(fil, laesning, AktivBeskedSvarer());
    if (csv.isEmpty()) {
        ingenKilde();
        return;
    }
    txtFil->setText(csv);
    if (IndlaesKilde()) OpdaterVisning();
}

} // namespace kvist
