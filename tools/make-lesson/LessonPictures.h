#pragma once

#include <string>

namespace drillbook::maker {

// The pictures of a made lesson, drawn with QPainter and written as PNG files. Each throws
// std::runtime_error when the file cannot be written. Needs a QGuiApplication (for fonts).
namespace pictures {

// The window's backdrop: a soft gradient with a lighter area behind the question and answers.
void Backdrop(const std::string& path, int width, int height, bool withQuestionArea);
// A rounded button with a centred text.
void Button(const std::string& path, int width, int height, const std::string& text);
// An empty check box.
void CheckBox(const std::string& path, int size);
// A plain patch in the backdrop's colour that hides a set button.
void Cover(const std::string& path, int width, int height);

}  // namespace pictures
}  // namespace drillbook::maker
