#include "results/ResultsCsv.h"

namespace {

void addField(std::string &csv, const std::string &field) {
    if (field.find_first_of(",\"\r\n") == std::string::npos) {
        csv += field;
        return;
    }
    csv += '"';
    for (const char c : field) {
        if (c == '"')
            csv += '"';
        csv += c;
    }
    csv += '"';
}

void addText(std::string &csv, const QString &text) {
    std::string field = text.toStdString();
    if (!field.empty() && std::string("=+-@\t\r").find(field[0]) != std::string::npos)
        field.insert(0, 1, '\'');
    addField(csv, field);
}

} // namespace

std::string resultsCsv(const std::vector<Attempt> &attempts) {
    std::string csv = "\xef\xbb\xbf"
                      "started,student,class,subject,file,right,wrong,grade,end,host\r\n";
    for (const Attempt &attempt : attempts) {
        addField(csv, attempt.started.toStdString());
        for (const QString *text :
             {&attempt.student, &attempt.className, &attempt.subject, &attempt.file}) {
            csv += ',';
            addText(csv, *text);
        }
        csv += ',' + std::to_string(attempt.right) + ',' + std::to_string(attempt.wrong) + ',';
        addText(csv, attempt.grade);
        csv += ',';
        addField(csv, attempt.end.toStdString());
        csv += ',';
        addText(csv, attempt.host);
        csv += "\r\n";
    }
    return csv;
}
