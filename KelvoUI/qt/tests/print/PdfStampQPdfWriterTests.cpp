// PDFs written by QPdfWriter take the language and XMP stamps and stay valid for qpdf and pikepdf;
// the structure reader finds the stamped language.
#include "KelvoInteropKit/pdf/PdfStamps.hpp"
#include "KelvoInteropKit/pdf/PdfStructureTreeReader.hpp"
#include "testsupport/KelvoTempOrdner.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <gtest/gtest.h>

#include <fstream>

namespace pdf_stamp_qpdfwriter_tests {

using namespace kelvo::interop;

// Returns the finished PDF as bytes. The inner block matters: the painter is declared after the
// writer and so is destroyed first, which ends the painting and completes the document, and only
// then is the buffer read. Reading it inside the block would give an unfinished file.
std::string writtenByQt() {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle("Grundriss");
        QPainter painter(&writer);
        painter.drawText(100, 100, "Haus 3");
    }
    return buffer.data().toStdString();
}

TEST(PdfStampQPdfWriter, StampedFilesPassQpdfAndReadBack) {
    // The XMP stamp is put on the output of the language stamp, so the checks below also show that
    // the second stamp keeps what the first one wrote.
    const std::string stamped = PdfXMPMetadataStamp::stamped(
        PdfDocumentLanguageStamp::stamped(writtenByQt(), "de-DE"), "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"/>");
    const auto info = PdfStructureTreeReader::read(stamped);
    EXPECT_EQ(info.language, "de-DE");
    EXPECT_TRUE(info.displaysDocumentTitle);

    // The reader's checks come before this line because they need no installed program.
    if (!kelvo::testwerkzeuge::programmVorhanden("qpdf")) KELVO_WERKZEUG_FEHLT("qpdf is needed");
    const kelvo::testwerkzeuge::TempOrdner folder("kelvo-pdf-stamp");
    const auto file = (folder.path / "qt.pdf").string();
    // The unnamed stream is closed at the end of this statement, so the file is complete on disk
    // before qpdf opens it.
    std::ofstream(file, std::ios::binary) << stamped;
    const std::string check = kelvo::testwerkzeuge::befehlsAusgabe("qpdf --check " + file + " 2>&1");
    EXPECT_NE(check.find("No syntax or stream encoding errors"), std::string::npos) << check;
    if (system("/usr/bin/python3 -c 'import pikepdf' >/dev/null 2>&1") != 0)
        KELVO_WERKZEUG_FEHLT("python3-pikepdf is needed");
    // A Python error would land in the compared text through 2>&1 and show up in the failure
    // message.
    EXPECT_EQ(
        kelvo::testwerkzeuge::befehlsAusgabe(
            "/usr/bin/python3 -c \"import pikepdf,sys; p=pikepdf.open(sys.argv[1]); "
            "print(p.Root.Lang, bool(p.Root.ViewerPreferences.DisplayDocTitle), '/Metadata' in p.Root)\" " +
            file + " 2>&1"),
        "de-DE True True\n");
}

} // namespace pdf_stamp_qpdfwriter_tests
