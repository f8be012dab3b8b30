-- The test's session manager shows none of the machine's sound cards or cameras.
alsa_monitor.enabled = false
v4l2_monitor.enabled = false
libcamera_monitor.enabled = false
