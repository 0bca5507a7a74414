/*
 * Parses KVTML in one forward pass and picks the two languages afterwards. ReadKvtml checks the
 * prologue and the root element, then lets ReadIdentifier, ReadEntry and Text move the same
 * QXmlStreamReader on. Each of these starts on a start tag and must leave the reader at the
 * matching end tag, or the loops around it would lose their level. Entries are kept raw under
 * their language ids until LanguageId has settled which two are wanted; then the ones with both
 * texts become word entries.
 */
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

// The text of the element just started, its children's included. A text longer than a
// lesson can show is refused as soon as it is read that far.
std::string Text(QXmlStreamReader& xml) {
    // Taken before reading on, so that the error names the line of the start tag and not the place
    // where the text grew too long.
    const int line = LineOf(xml);
    QString text;
    // Depth counts the open elements, starting with the one already entered: a child element takes
    // it to 2 and back to 1, and the outer end tag to 0. A parse error ends the loop too;
    // ReadKvtml reports it after its own loops.
    for (int depth = 1; depth > 0 && !xml.atEnd();) {
        switch (xml.readNext()) {
            case QXmlStreamReader::StartElement:
                ++depth;
                break;
            case QXmlStreamReader::EndElement:
                --depth;
                break;
            case QXmlStreamReader::Characters:
                text += xml.text();
                if (static_cast<std::size_t>(text.size()) > kMaxTextBytes) {
                    throw InputError{line, "a text of more than " + std::to_string(kMaxTextBytes) +
                                               " characters: the tool cuts a longer question or "
                                               "answer"};
                }
                break;
            default:
                break;
        }
    }
    return text.trimmed().toStdString();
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
            // An element that is not wanted has to be skipped whole, or its children would be
            // taken for those of the entry.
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

// Gives the id, under which the entries keep their texts, whether an id, a locale or a name was
// asked for. The first language in file order that matches wins. The index counts from 0 and is
// used only when nothing was asked for: in a file of one language, index 1 for the answers is
// refused.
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
                     const std::string& answerLanguage, const EntryLimit& limit) {
    // The reader gets bytes, not decoded text, so it can follow the encoding the XML declaration
    // names. The QByteArray holds its own copy of them.
    QXmlStreamReader xml(QByteArray(text.data(), static_cast<qsizetype>(text.size())));
    Vocabulary vocabulary;
    std::vector<RawEntry> raw;
    // A KVTML file declares no entities. Those a file declares are refused: the reader drops
    // the text of an external one without a word, and internal ones can expand a small file
    // into gigabytes of text.
    while (!xml.atEnd() && xml.readNext() != QXmlStreamReader::StartElement) {
        if (xml.tokenType() != QXmlStreamReader::DTD) continue;
        const QXmlStreamEntityDeclarations declarations = xml.entityDeclarations();
        if (declarations.isEmpty()) continue;
        const QXmlStreamEntityDeclaration& entity = declarations.front();
        const bool external = !entity.systemId().isEmpty() || !entity.publicId().isEmpty();
        throw InputError{LineOf(xml),
                         "the file declares the entity \"" +
                             entity.name().toString().toStdString() + "\"" +
                             (external ? ", an external one, whose text is not read" : "") +
                             ": a KVTML file needs none; write the text in its place"};
    }
    // The loop above also ends without a root element, on a parse error or at the end of the text;
    // the reader's own message is preferred when there is one.
    if (xml.tokenType() != QXmlStreamReader::StartElement) {
        throw InputError{LineOf(xml), xml.hasError() ? xml.errorString().toStdString()
                                                     : "not a KVTML file: no root element"};
    }
    if (xml.name() != QLatin1String("kvtml")) {
        throw InputError{LineOf(xml), "not a KVTML file: the root element is not <kvtml>"};
    }
    const QString version = xml.attributes().value("version").toString();
    // Only the first character counts: 2.0 passes, while a missing attribute reads as empty and is
    // refused.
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
                if (xml.name() == QLatin1String("entry")) {
                    // The languages are known only at the end: entries without a text in
                    // both, skipped then, count here too.
                    if (raw.size() == 2 * kMaxQuestions) {
                        throw InputError{LineOf(xml),
                                         "more than " + std::to_string(2 * kMaxQuestions) +
                                             " entries: a lesson has at most " +
                                             std::to_string(kMaxQuestions) + " questions"};
                    }
                    raw.push_back(ReadEntry(xml));
                } else
                    xml.skipCurrentElement();
            }
        } else {
            xml.skipCurrentElement();
        }
    }
    // An error makes readNextStartElement return false just as an end tag does, so without this
    // check a file cut off halfway would pass for a shorter one.
    if (xml.hasError()) throw InputError{LineOf(xml), xml.errorString().toStdString()};

    const std::string questionId = LanguageId(vocabulary, questionLanguage, 0);
    const std::string answerId = LanguageId(vocabulary, answerLanguage, 1);
    // A given language can meet the default of the other: with no question language given and
    // answers asked from the file's first language, both ids are the first one's.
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
        // Only entries with both texts count towards the limit: with a limit of 2 and three such
        // entries among five, the third of them is refused at its own line.
        if (vocabulary.entries.size() == limit.entries) throw InputError{entry.line, limit.beyond};
        // The empty fields are the wrong answers and the two sound names, which are not read from
        // this format.
        vocabulary.entries.push_back({entry.line, question->second, answer->second, {}, {}, {}});
    }
    if (vocabulary.entries.empty()) {
        throw InputError{0, "no entry has a text in both languages"};
    }
    return vocabulary;
}

}  // namespace drillbook::maker
