#include "KvtmlReader.h"

#include <map>

#include <QXmlStreamReader>

namespace drillbook::maker {
namespace {

struct RawEntry {
    int line = 0;
    std::map<std::string, std::string> texts;  // by language id
};

int LineOf(const QXmlStreamReader& xml) { return static_cast<int>(xml.lineNumber()); }

std::string Text(QXmlStreamReader& xml) {
    return xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed().toStdString();
}

void ReadIdentifier(QXmlStreamReader& xml, Vocabulary& vocabulary) {
    Vocabulary::Language language{xml.attributes().value("id").toString().toStdString(), {}, {}};
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("name"))
            language.name = Text(xml);
        else if (xml.name() == QLatin1String("locale"))
            language.locale = Text(xml);
        else
            xml.skipCurrentElement();
    }
    vocabulary.languages.push_back(std::move(language));
}

RawEntry ReadEntry(QXmlStreamReader& xml) {
    RawEntry entry{LineOf(xml), {}};
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("translation")) {
            xml.skipCurrentElement();
            continue;
        }
        const std::string id = xml.attributes().value("id").toString().toStdString();
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("text"))
                entry.texts[id] = Text(xml);
            else
                xml.skipCurrentElement();
        }
    }
    return entry;
}

std::string LanguageId(const Vocabulary& vocabulary, const std::string& wanted, std::size_t index) {
    if (wanted.empty()) {
        if (index >= vocabulary.languages.size()) {
            throw InputError{0, "the file has " + std::to_string(vocabulary.languages.size()) +
                                    " languages; a question and an answer language are needed"};
        }
        return vocabulary.languages[index].id;
    }
    std::string known;
    for (const Vocabulary::Language& language : vocabulary.languages) {
        if (language.id == wanted || language.locale == wanted || language.name == wanted) {
            return language.id;
        }
        known += (known.empty() ? "" : ", ") + language.id + " (" + language.locale + ", " +
                 language.name + ")";
    }
    throw InputError{0, "no language \"" + wanted + "\"; the file has " + known};
}

}  // namespace

Vocabulary ReadKvtml(std::string_view text, const std::string& questionLanguage,
                     const std::string& answerLanguage) {
    QXmlStreamReader xml(QByteArray(text.data(), static_cast<qsizetype>(text.size())));
    Vocabulary vocabulary;
    std::vector<RawEntry> raw;
    if (!xml.readNextStartElement()) {
        throw InputError{LineOf(xml), xml.hasError() ? xml.errorString().toStdString()
                                                     : "not a KVTML file: no root element"};
    }
    if (xml.name() != QLatin1String("kvtml")) {
        throw InputError{LineOf(xml), "not a KVTML file: the root element is not <kvtml>"};
    }
    const QString version = xml.attributes().value("version").toString();
    if (!version.startsWith('2')) {
        throw InputError{LineOf(xml),
                         "KVTML version \"" + version.toStdString() + "\"; only version 2 is read"};
    }
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("information")) {
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("title"))
                    vocabulary.title = Text(xml);
                else
                    xml.skipCurrentElement();
            }
        } else if (xml.name() == QLatin1String("identifiers")) {
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("identifier"))
                    ReadIdentifier(xml, vocabulary);
                else
                    xml.skipCurrentElement();
            }
        } else if (xml.name() == QLatin1String("entries")) {
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("entry"))
                    raw.push_back(ReadEntry(xml));
                else
                    xml.skipCurrentElement();
            }
        } else {
            xml.skipCurrentElement();
        }
    }
    if (xml.hasError()) throw InputError{LineOf(xml), xml.errorString().toStdString()};

    const std::string questionId = LanguageId(vocabulary, questionLanguage, 0);
    const std::string answerId = LanguageId(vocabulary, answerLanguage, 1);
    if (questionId == answerId) {
        throw InputError{0, "the question and the answer language are the same"};
    }
    for (const Vocabulary::Language& language : vocabulary.languages) {
        if (language.id == questionId) vocabulary.questionLocale = language.locale;
        if (language.id == answerId) vocabulary.answerLocale = language.locale;
    }
    for (const RawEntry& entry : raw) {
        const auto question = entry.texts.find(questionId);
        const auto answer = entry.texts.find(answerId);
        if (question == entry.texts.end() || answer == entry.texts.end() ||
            question->second.empty() || answer->second.empty()) {
            continue;
        }
        vocabulary.entries.push_back({entry.line, question->second, answer->second, {}, {}, {}});
    }
    if (vocabulary.entries.empty()) {
        throw InputError{0, "no entry has a text in both languages"};
    }
    return vocabulary;
}

}  // namespace drillbook::maker
