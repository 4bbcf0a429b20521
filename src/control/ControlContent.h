#pragma once

namespace halvorn {

class ContentTypes;

/// The components that steer a robot, the camera rig and the tasks of the bosses' trees.
void RegisterControlContent(ContentTypes& types);

} // namespace halvorn
